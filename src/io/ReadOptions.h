#pragma once
// How a file is to be read: its layout (recognised, or CSV or ARFF as the user says), whether a CSV file's
// first row holds the attribute names, and its text encoding (told apart, or as the user says).
enum class InputLayout { Auto, Csv, Arff };
enum class HeaderRow { Auto, Yes, No };
enum class EncodingChoice { Auto, Utf8, Cp1250 };

class WorkerPool;

struct ReadOptions {
    InputLayout layout = InputLayout::Auto;
    HeaderRow headerRow = HeaderRow::Auto;
    EncodingChoice encoding = EncodingChoice::Auto;
    // Where the rows of a large file are read in parts beside each other (none: on the calling thread);
    // the table is the same either way.
    WorkerPool* pool = nullptr;
};
