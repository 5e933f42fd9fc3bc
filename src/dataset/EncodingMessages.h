/*
 * Holds the encoding files' message texts as constant strings in namespace txt, and callers build
 * each message by concatenation. LineCursor::fail joins kEncodingFileHead, the file name,
 * kEncodingLine, the line number, a colon and a detail text. A text that opens a quoted value ends
 * before its closing quote, which the caller adds from kEncodingQuote after the value; a text
 * named with Tail follows the name or number put after its partner.
 */
#pragma once
// The texts of the encoding files, of applying them and of the unseen-values report (Windows-1250 bytes,
// from UTF-8 source).
#include <string>

#include "core/cp1250.h"

namespace txt {

// The encoding file: "Plik kodowania NAME, wiersz N: ..." for what does not fit.
inline const std::string kEncodingFileHead = W("Plik kodowania ");
// Sits between the file name and the line number; failFile leaves it out for messages about the
// whole file.
inline const std::string kEncodingLine = W(", wiersz ");
// The texts from here through kEncodingCannotRead follow the file name directly and describe the
// whole file.
inline const std::string kEncodingNotOne = W(" nie jest plikiem kodowania programu Morvel");
inline const std::string kEncodingVersion = W(" ma wersję ");
inline const std::string kEncodingVersionTail = W(", a ten program czyta wersję ");
// Sent by LineCursor::expect through failFile when the lines end before an expected key.
inline const std::string kEncodingTruncated = W(" jest niepełny: brak wiersza \"end\" na końcu");
// Used by readEncodingText, after kEncodingFileHead and the file name, when the file will not open
// or reading fails.
inline const std::string kEncodingCannotRead = W(" nie daje się przeczytać");
inline const std::string kEncodingUnknownKey = W("nieznany wiersz \"");
inline const std::string kEncodingExpected = W("oczekiwano wiersza \"");
// LineCursor::integer and LineCursor::real put the field and kEncodingQuote after this text.
inline const std::string kEncodingBadNumber = W("to nie jest liczba: \"");
// Used both for an integer outside its range and for a field that matches none of word's words.
inline const std::string kEncodingBadValue = W("niedozwolona wartość \"");
// expectFields follows this with the key of the line whose field count is wrong.
inline const std::string kEncodingFields = W("zła liczba pól w wierszu \"");
// LineCursor::next follows this with the whole raw line, not just the failing field.
inline const std::string kEncodingBadEscape = W("zły znak po \\ w tekście \"");
inline const std::string kEncodingTwice = W("wartość powtarza się w tabeli kolumny ");
// kEncodingCount and kEncodingCountTail frame two counts, the one declared and the one found.
inline const std::string kEncodingCount = W("zapowiedziano ");
inline const std::string kEncodingCountTail = W(" wierszy, a jest ich ");
inline const std::string kEncodingClassNumber = W("klasy muszą mieć numery 1, 2, ... po kolei; tu jest ");
inline const std::string kEncodingColumnRange = W("numer kolumny poza zakresem 1 ... ");
inline const std::string kEncodingColumnOrder =
    W("tabele kolumn muszą iść w kolejności kolumn i tylko dla kolumn przekształcanych; kolumna ");
inline const std::string kEncodingClassSums =
    W("liczności par w kolumnie nie sumują się do liczności klas; kolumna ");
inline const std::string kEncodingIndicators = W("numery kolumn wskaźnikowych muszą być 1 ... ");
inline const std::string kEncodingMissingTable = W("brak tabeli kolumny przekształcanej ");
inline const std::string kEncodingFlagsCount = W("liczba znaczników ciągłości różna od liczby kolumn");
inline const std::string kEncodingClassColumn = W("kolumna klasy poza zakresem");
inline const std::string kEncodingStandardizeOnly = W("ten wiersz należy tylko do standaryzacji");
inline const std::string kEncodingQuote = W("\"");

// Fitting.
inline const std::string kEncodingNoData =
    W("Dokument nie ma danych, z których można by dopasować kodowanie");

// Merging the summaries of parts.
inline const std::string kPartsDiffer = W("Część ");
// FitSummary::merge puts this after the name of a part whose layout or maximum columns differ from
// those of the first.
inline const std::string kPartsDifferTail =
    W(" ma inne ustawienia albo inny układ danych (kolumny, klasę, wartość brakującą, kolumny ciągłe) niż "
      "pierwsza część");
inline const std::string kSummaryRadius =
    W("Standaryzacji przez średnią w promieniu odchylenia nie da się dopasować częściami: średnia całości "
      "musi być znana przed odchyleniami; dopasuj cały plik (fit bez --part)");
inline const std::string kSummaryNotOne = W(" nie jest podsumowaniem części (fit --part) programu Morvel");

// Applying an encoding to a file of another shape.
inline const std::string kApplyFileHead = W("Plik ");
inline const std::string kApplyColumns = W(" ma kolumn: ");
inline const std::string kApplyColumnsTail = W(", a kodowanie opisuje kolumn: ");

// Unseen values.
inline const std::string kUnseenHead = W("Wartości nieobecne w danych uczących w pliku ");
inline const std::string kUnseenColumn = W("kolumna ");
inline const std::string kUnseenClass = W(" (klasa)");
inline const std::string kUnseenCells = W(": komórek ");
inline const std::string kUnseenDistinct = W(", różnych wartości ");
inline const std::string kUnseenMore = W(" lub więcej");
inline const std::string kUnseenFirst = W(", pierwsze: ");
inline const std::string kUnseenError = W("Wartość \"");
inline const std::string kUnseenErrorColumn = W("\" w kolumnie ");
inline const std::string kUnseenErrorFile = W(" pliku ");
inline const std::string kUnseenErrorTail = W(" nie występuje w danych uczących (zasada --unseen error)");

}  // namespace txt
