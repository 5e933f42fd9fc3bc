#pragma once
// Datasets from literal rows, or from a line of text ("a,b|c,d": rows separated by '|', cells by ','),
// and their cells back as rows or as such a line.
#include <memory>
#include <string>

#include "TableFixtures.h"
#include "dataset/mApp.h"

inline std::unique_ptr<mApp> dataset(const Rows& rows) {
    auto doc = std::make_unique<mApp>("test.data");
    doc->setTable(makeTable(rows));
    return doc;
}

inline Rows cellsOf(const mApp& doc) {
    return cellsOf(*doc.getTable());
}

inline Rows parseRows(const std::string& text) {
    Rows rows(1, std::vector<std::string>(1));
    for (char ch : text) {
        if (ch == '|')
            rows.emplace_back(1);
        else if (ch == ',')
            rows.back().emplace_back();
        else
            rows.back().back() += ch;
    }
    return rows;
}

// A document of the line's cells; the class is the last column unless classCol says otherwise.
inline std::unique_ptr<mApp> makeDoc(const std::string& text, int classCol = -1) {
    const Rows rows = parseRows(text);
    auto doc = std::make_unique<mApp>("doc.data");
    auto table = std::make_unique<mDane>(int(rows.size()), int(rows[0].size()));
    for (int r = 0; r < table->rows(); ++r)
        for (int c = 0; c < table->cols(); ++c) table->setText(r, c, rows[std::size_t(r)][std::size_t(c)]);
    if (classCol >= 0) table->option.classCol = classCol;
    doc->setTable(std::move(table));
    return doc;
}

// A document as makeDoc makes it, its columns named.
inline std::unique_ptr<mApp> namedDoc(const std::string& text, std::vector<std::string> names) {
    auto doc = makeDoc(text);
    doc->getTable()->setNames(std::move(names));
    return doc;
}

// The cells as one line, as makeDoc takes them (a cell never assigned is empty).
inline std::string cellLine(const mApp& doc) {
    const mDane& t = *doc.getTable();
    std::string out;
    for (int r = 0; r < t.rows(); ++r) {
        if (r) out += '|';
        for (int c = 0; c < t.cols(); ++c) out += (c ? "," : "") + std::string(t.text(r, c));
    }
    return out;
}

inline std::string columnLine(const mApp& doc, int c) {
    const mDane& t = *doc.getTable();
    std::string out;
    for (int r = 0; r < t.rows(); ++r) out += (r ? "," : "") + std::string(t.text(r, c));
    return out;
}
