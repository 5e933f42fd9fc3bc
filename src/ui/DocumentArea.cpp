/*
 * Hosts the document windows as MDI subwindows. addDocument creates each window together with its
 * command object, gives it a pair number and a way to find its partner, and then announces it.
 * Every other lookup indexes into the list from documents(). rolesOf keeps that same order, so the
 * indices that the free findPartner and pairNewDocument return or update map back onto the
 * windows. arrange tiles the visible windows evenly.
 */
#include "ui/DocumentArea.h"

#include <QMdiSubWindow>
#include <algorithm>

#include "dataset/DocumentRole.h"
#include "dataset/mApp.h"
#include "ui/DocumentCommands.h"
#include "ui/mDokument.h"

namespace {

std::vector<DocumentRole> rolesOf(const std::vector<TDokument*>& list) {
    std::vector<DocumentRole> roles;
    // The roles keep the list's order, so role i belongs to document i.
    for (const TDokument* d : list) roles.push_back(d->role());
    return roles;
}

}  // namespace

DocumentArea::DocumentArea(QObject* mainWindow, QWidget* parent) : QMdiArea(parent), main_(mainWindow) {
    setBackground(palette().brush(QPalette::Dark));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

TDokument* DocumentArea::addDocument(const std::string& fileName) {
    auto* document = new TDokument(main_, fileName);
    // The commands take the document as their parent, so they live as long as the window.
    new DocumentCommands(document);
    addSubWindow(document);
    document->show();
    DocumentRole role;
    // The count is taken after the window is added. With two documents already listed and a new
    // one that has a dataset, the new one gets 2.
    role.pairNumber = int(documents().size()) - 1;
    document->setRole(role);
    // The partner is looked up afresh on each call, so it follows later pairing changes and closed
    // windows.
    document->setPartnerFinder([this, document] { return partnerOf(document); });
    emit documentAdded(document);
    return document;
}

std::vector<TDokument*> DocumentArea::documents() const {
    std::vector<TDokument*> list;
    for (QMdiSubWindow* w : subWindowList(QMdiArea::CreationOrder))
        if (auto* d = qobject_cast<TDokument*>(w); d && d->dataset()) list.push_back(d);
    return list;
}

TDokument* DocumentArea::activeDocument() const {
    auto* d = qobject_cast<TDokument*>(activeSubWindow());
    return d && d->dataset() ? d : nullptr;
}

int DocumentArea::findPartner(int pairNumber, bool isTest) const {
    return ::findPartner(rolesOf(documents()), pairNumber, isTest);
}

TDokument* DocumentArea::partnerOf(const TDokument* document) const {
    const int index = findPartner(document->pairNumber(), document->isTest());
    // The index is valid because documents() yields the same order that rolesOf was built from.
    return index < 0 ? nullptr : documents()[std::size_t(index)];
}

void DocumentArea::pairNewDocument(TDokument* document) {
    const std::vector<TDokument*> list = documents();
    std::vector<DocumentRole> roles = rolesOf(list);
    std::vector<std::string> names;
    for (const TDokument* d : list) names.push_back(d->dataset()->fileName());
    const auto added = std::size_t(std::find(list.begin(), list.end(), document) - list.begin());
    ::pairNewDocument(roles, names, added);
    // Roles changed by the pairing are written back by the same index.
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->setRole(roles[i]);
}

void DocumentArea::arrange(bool vertical) {
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : subWindowList(QMdiArea::CreationOrder))
        if (!w->isMinimized() && w->isVisible()) windows.push_back(w);
    // With no visible window there is nothing to divide, and n would be zero.
    if (windows.empty()) return;
    const QRect space = viewport()->rect();
    const int n = int(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* w = windows[std::size_t(i)];
        // A maximized window is restored first and then placed as a tile.
        if (w->isMaximized()) w->showNormal();
        if (vertical) {
            // Edges come from i/n of the width, so the tiles add up to it exactly. A width of 1000
            // split across three windows gives 0–333, 333–666 and 666–1000.
            const int left = space.width() * i / n, right = space.width() * (i + 1) / n;
            w->setGeometry(left, 0, right - left, space.height());
        } else {
            const int top = space.height() * i / n, bottom = space.height() * (i + 1) / n;
            w->setGeometry(0, top, space.width(), bottom - top);
        }
    }
}

bool anyBusy(const TDokument* document, const TDokument* partner) {
    return (document && document->isBusy()) || (partner && partner->isBusy());
}
