#pragma once
// TFormatPliku: the file format of a document, every setting at once: the marks, the separator, the header
// lines, line ends, the info header, the labels and the UNIX line ends. After OK, layout() holds them; the
// caller applies them to the document (they take effect at the next save). A header line count that is not
// an integer, or a mark holding a letter the document's encoding cannot hold, is refused and the dialog
// stays open.
#include <QDialog>

#include "core/TextEncoding.h"
#include "core/mStruct.h"
#include "dataset/LabelChoice.h"
#include "dataset/SettingsSteps.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class TFormatPliku : public QDialog {
    Q_OBJECT
  public:
    // encoding: of the document's marks.
    TFormatPliku(const FileLayout& layout, TextEncoding encoding, QWidget* parent = nullptr);

    // The layout chosen (after OK).
    const FileLayout& layout() const { return layout_; }

    // A control by its name ("EditComment", "Etykieta", "Na2", ...).
    template <typename T>
    T* control(const char* name) const {
        return findChild<T*>(QString::fromLatin1(name));
    }

  public slots:
    void accept() override;

  private:
    QLineEdit* edit(const char* name, QLabel* caption);
    QCheckBox* check(const char* name, const char* caption);
    QRadioButton* radio(const char* name, const char* caption);
    void buildControls();
    void load();
    void labelsSwitched(bool on);

    FileLayout layout_;  // the copy the dialog changes
    TextEncoding encoding_;
    LabelChoice labels_;
    QWidget* group_ = nullptr;
    QLineEdit *comment_ = nullptr, *separator_ = nullptr, *start_ = nullptr, *stop_ = nullptr;
    QLineEdit *endFile_ = nullptr, *headerLines_ = nullptr, *prefix_ = nullptr;
    QCheckBox *endLine_ = nullptr, *header_ = nullptr, *labelsOn_ = nullptr, *unix_ = nullptr;
    QRadioButton *before_ = nullptr, *after_ = nullptr;
};
