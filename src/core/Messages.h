#pragma once
// Every text that the core writes into cells, files or messages, in one place. The source is UTF-8;
// each constant holds the Windows-1250 bytes that land in tables and files.
#include <string>

#include "core/cp1250.h"

namespace txt {

// Text values and the table.
inline const std::string kBad = "BAD";
inline const std::string kEmptyValue = "Ten mString jest pusty!";
inline const std::string kNoData = "brak_danych!";
inline const std::string kRowOutOfRange = W("W mDane współrzędna x wyszła poza zakres");
inline const std::string kColOutOfRange = W("W mDane współrzędna y wyszła poza zakres");
inline const std::string kTableNoMemory = W("W mDane zabrakło pamięci");

// Dataset object.
inline const std::string kNothingToSave = W("DataSave brakuje danych które by można zapisać");

// Reader.
inline const std::string kNoTable = W("Konstruktor Wskaźnik do mData pusty!");
inline const std::string kNoFileName = W("Konstuktor Brak nazwy pliku do operacji we-wy");
inline const std::string kFileMissingHead = W("Plik o nazwie ");
inline const std::string kFileMissingTail =
    W(" nie istnieje lub\n nie udało się otworzyć strumienia do czytania");
inline const std::string kZeroLength = W(" Ten plik ma zerową długość");
inline const std::string kNoBufferMemory = W("W mInOut zabrakło pamięci na bufor");
// "Plik o nazwie /dev/zero to urządzenie znakowe, a nie zwykły plik: nie można z niego czytać danych".
inline const std::string kNotRegularHead = W("Plik o nazwie ");
inline const std::string kNotRegularIs = W(" to ");
inline const std::string kNotRegularTail = W(", a nie zwykły plik: nie można z niego czytać danych");
inline const std::string kKindPipe = W("potok nazwany (FIFO)");
inline const std::string kKindCharDevice = W("urządzenie znakowe");
inline const std::string kKindBlockDevice = W("urządzenie blokowe");
inline const std::string kKindSocket = W("gniazdo");
inline const std::string kKindSpecial = W("plik specjalny");
inline const std::string kInputCopyFailed = W("Nie udało się zapisać kopii standardowego wejścia w folderze");
// "Plik NAME zawiera bajt zerowy (bajt N): to nie jest plik tekstowy z danymi, tylko plik binarny albo
// tekst w kodowaniu UTF-16".
inline const std::string kBinaryHead = W("Plik ");
inline const std::string kBinaryAt = W(" zawiera bajt zerowy (bajt ");
inline const std::string kBinaryTail =
    W("): to nie jest plik tekstowy z danymi, tylko plik binarny albo tekst w kodowaniu UTF-16");
// "Plik NAME zapowiada więcej wektorów, niż zawiera (zapowiedziano: N, wczytano: M)", and the same of
// the columns that its vectors fill.
inline const std::string kAnnouncedHead = W("Plik ");
inline const std::string kAnnouncedVectors = W(" zapowiada więcej wektorów, niż zawiera (zapowiedziano: ");
inline const std::string kAnnouncedColumns =
    W(" zapowiada więcej kolumn, niż mają jego wektory (zapowiedziano: ");
inline const std::string kAnnouncedRead = W(", wczytano: ");
// A file read twice (for its size, then a block of rows at a time) that holds other vectors the second time.
inline const std::string kFileChanged = W(" zmienił się w trakcie czytania");

// A file whose vectors do not all fill the table's columns: "Plik NAME ma wiersze o innej liczbie pól, niż
// tabela ma kolumn (4). Za krótkie: 1 (wiersz 2); za długie: 1 (wiersz 3). Brakujące pola mają znak braku
// danych "?". Nadmiarowe pola pominięto."
inline const std::string kRaggedHead = W("Plik ");
inline const std::string kRaggedWidth = W(" ma wiersze o innej liczbie pól, niż tabela ma kolumn (");
inline const std::string kRaggedWidthTail = W("). ");
inline const std::string kRaggedShort = W("Za krótkie: ");
inline const std::string kRaggedLong = W("za długie: ");
inline const std::string kRaggedLongFirst = W("Za długie: ");
inline const std::string kRaggedLine = W(" (wiersz ");
inline const std::string kRaggedLines = W(" (wiersze ");
inline const std::string kRaggedMore = W(", …");
inline const std::string kRaggedPadded = W(" Brakujące pola mają znak braku danych \"");
inline const std::string kRaggedDropped = W(" Nadmiarowe pola pominięto.");
// A file without a header whose fourth empty line ends the data: "Plik NAME: czwarty pusty wiersz (wiersz 8)
// zakończył wczytywanie; wierszy z danymi, których nie wczytano: 2".
inline const std::string kBlankStopHead = W("Plik ");
inline const std::string kBlankStopAt = W(": czwarty pusty wiersz (wiersz ");
inline const std::string kBlankStopLeft =
    W(") zakończył wczytywanie; wierszy z danymi, których nie wczytano: ");

// A file read without a single vector, which the desktop program does not open: "Plik NAME nie zawiera
// żadnego wektora danych".
inline const std::string kNoVectorsHead = W("Plik ");
inline const std::string kNoVectorsTail = W(" nie zawiera żadnego wektora danych");
inline const std::string kNamesNotCarried =
    W("Nazw kolumn nie da się zapisać w wierszu nazw tego pliku (nazwa zawiera koniec wiersza albo, w pliku "
      "bez nagłówka, słowo KNN, FSM lub INF): plik zapisze się bez nazw");

// CSV and ARFF files: "Plik NAME, wiersz N: <what>".
inline const std::string kCsvLine = W(", wiersz ");
inline const std::string kCsvOpenQuoteHead = W("Plik ");
inline const std::string kCsvOpenQuoteTail = W(": pole w cudzysłowie nie zostało zamknięte do końca pliku");
inline const std::string kQuoteClose = W("”");
inline const std::string kArffUnknownLine = W("oczekiwano @relation, @attribute albo @data");
inline const std::string kArffNoData = W(": brak sekcji @data");
inline const std::string kArffNoAttributes = W(": brak atrybutów (@attribute)");
inline const std::string kArffOpenQuote = W("cudzysłów nie został zamknięty");
inline const std::string kArffOpenBrace = W("nawias klamrowy nie został zamknięty");
inline const std::string kArffUnknownType = W("nieznany typ atrybutu „");
inline const std::string kArffExpectedComma = W("po wartości w cudzysłowie oczekiwano przecinka");
inline const std::string kArffBadIndex = W("indeks wartości spoza listy atrybutów");
inline const std::string kArffValueCount = W("liczba wartości ");
inline const std::string kArffValueCountOf = W(" zamiast ");
inline const std::string kArffUndeclared = W("wartość „");
inline const std::string kArffInParts =
    W("Pliku ARFF nie da się zapisać po kawałku: jego nagłówek wymienia wartości całej kolumny");
inline const std::string kArffRenamedHead = W("Kolumna ");
inline const std::string kArffRenamedTail = W(" ma w pliku ARFF nazwę zmienioną na niepowtarzalną: ");
inline const std::string kCsvNotCsvName =
    W("Plik CSV, którego nazwa nie kończy się na „.csv”, odczyta się jako CSV tylko otwarty jako CSV");
inline const std::string kCsvHeaderUnseen =
    W("Wiersz nazw nie zostanie rozpoznany przy odczycie (nazwy nie są "
      "same słowami albo żadna kolumna nie zawiera liczb): otwórz plik "
      "z wierszem nazw");
inline const std::string kCsvFirstRowAsHeader =
    W("Pierwszy wiersz danych zostanie przy odczycie wzięty za wiersz nazw: otwórz plik bez wiersza nazw");
inline const std::string kArffUndeclaredOf = W("” nie jest zadeklarowana w atrybucie nominalnym „");

// Writer. A failed write names what failed, the file and the cause: "<what> <file>: <cause>".
inline const std::string kCannotWrite = W("Nie udało się utworzyć strumienia do zapisu pliku");
inline const std::string kWriteFailed = W("Nie udało się zapisać pliku");
inline const std::string kRenameFailed = W("Nie udało się przemianować zapisanego pliku na");
inline const std::string kCauseDiskFull = W("brak miejsca na dysku");
inline const std::string kCauseNoPermission = W("brak uprawnień");
inline const std::string kCauseReadOnly = W("system plików tylko do odczytu");
inline const std::string kCauseFolderInTheWay = W("w tym miejscu jest folder");
inline const std::string kCauseNoFolder = W("folder nie istnieje");
inline const std::string kCauseSystem = W("błąd systemu nr ");
// "Pliki wyjściowe a.data i a.names trafiłyby w to samo miejsce: żaden nie został zapisany".
inline const std::string kSameOutputHead = W("Pliki wyjściowe ");
inline const std::string kSameOutputAnd = W(" i ");
inline const std::string kSameOutputTail = W(" trafiłyby w to samo miejsce: żaden nie został zapisany");
// "Plik a.d jest tylko do odczytu: zapis by go zastąpił".
inline const std::string kReadOnlyHead = W("Plik ");
inline const std::string kReadOnlyTail = W(" jest tylko do odczytu: zapis by go zastąpił");
// "Za dużo linii nagłówka (2147483647): plik może mieć najwyżej 1000".
inline const std::string kTooManyHeaderLines = W("Za dużo linii nagłówka (");
inline const std::string kTooManyHeaderLinesTail = W("): plik może mieć najwyżej ");
// "Plik .names nie został zapisany: wynik trafia do -, a nie do zwykłego pliku".
inline const std::string kNamesSkipped = W("Plik .names nie został zapisany: wynik trafia do ");
inline const std::string kNamesSkippedTail = W(", a nie do zwykłego pliku");
inline const std::string kNoNamesInfo =
    W("Nie można utworzyć pliku *.nam z powodu braku informacji o ilości klas");
// What a written file cannot carry, told before it is written: "Komórka w wierszu 3, kolumnie 2 ("#N/A")
// nie odczyta się tak samo: …", "Wiersz 3 nie odczyta się tak samo: …", "Plik w tym układzie nie
// odczyta się tak samo: …".
inline const std::string kReadBackCellRow = W("Komórka w wierszu ");
inline const std::string kReadBackCellColumn = W(", kolumnie ");
inline const std::string kReadBackRow = W("Wiersz ");
inline const std::string kReadBackLayout = W("Plik w tym układzie");
inline const std::string kReadBackWont = W(" nie odczyta się tak samo: ");
inline const std::string kWhyEmpty = W("jest pusta");
inline const std::string kWhyLineEnd = W("zawiera znak końca wiersza");
inline const std::string kWhyZeroByte = W("zawiera bajt zerowy, a pliku z nim czytnik nie przyjmie");
inline const std::string kWhyBad = W("tekst \"BAD\" czytnik pomija");
inline const std::string kWhySeparator = W("zawiera separator ");
inline const std::string kWhyLabel = W("zawiera słowo \"Etykieta\", na którym czytnik ucina wiersz");
inline const std::string kWhyMark = W("zawiera znacznik ");
inline const std::string kWhyReadsAs = W("odczyta się jako ");
inline const std::string kWhyByteOrderMark = W("zaczyna się znakiem BOM (EF BB BF), który czytnik pomija");
inline const std::string kWhyInfoWord =
    W("pierwszy wiersz zostanie odczytany jako wiersz informacyjny (zawiera \"KNN\", \"FSM\" albo \"INF\")");
inline const std::string kWhySeparatorGuess = W("w pierwszym wierszu czytnik uzna za separator ");
inline const std::string kWhySeparatorInstead = W(", a nie ");
inline const std::string kWhyOneLine =
    W("bez znaków końca wiersza wszystkie wektory trafią do jednego wiersza");
inline const std::string kWhyAnnounced =
    W("wiersz informacyjny zapowie mniej wierszy lub kolumn, niż ma tabela");
inline const std::string kWhyHeaderIsData = W("wiersz nagłówka zostanie odczytany jako dane: ");
inline const std::string kWhyHeaderZeroByte =
    W("wiersz nagłówka (wiersz informacyjny albo nazwy kolumn) zawiera bajt zerowy, a pliku z nim czytnik "
      "nie przyjmie");
inline const std::string kWhyEmptyHeaderLine =
    W("pusty znacznik komentarza daje puste wiersze nagłówka, na których czytanie się kończy");
inline const std::string kWhyFooterIsData = W("ostatni wiersz pliku zostanie odczytany jako wiersz danych: ");
inline const std::string kWhyColumnsVary = W("wiersze dadzą inną liczbę kolumn");
inline const std::string kWhyLabelPrefix =
    W("przedrostek etykiet nie zaczyna się od \"Etykieta\", więc etykiety odczytają się jako dodatkowa "
      "kolumna");
inline const std::string kWhyLinePassedOver = W("czytnik pominie ten wiersz");
inline const std::string kWhyLineMark =
    W("czytnik pominie ten wiersz albo skończy na nim dane: zawiera znacznik ");
inline const std::string kWhyEndMark = W("zawiera znacznik końca danych, na którym czytanie się kończy: ");

// Converting a document to another encoding.
inline const std::string kEncodingLetter = W(" zawiera znak ");
inline const std::string kEncodingCannot = W(", którego nie obejmuje kodowanie ");
inline const std::string kEncodingName = W("Nazwa kolumny ");
inline const std::string kEncodingMark = W("Znacznik formatu lub znak braku danych");

// Dataset file layout: the words of the info line, the labels and the ".names" file.
inline const std::string kInfoKnn = "KNN";
inline const std::string kInfoFsm = "FSM";
inline const std::string kInfoInf = "INF";
inline const std::string kInfoSpace = "space='";
inline const std::string kInfoStart = "start='";
inline const std::string kInfoStop = "stop='";
inline const std::string kInfoClass = "klasa='";
inline const std::string kInfoRows = "row='";
inline const std::string kInfoCols = "' col='";
inline const std::string kInfoContinuous = "Continous={";
inline const std::string kLabelWord = "Etykieta";
inline const std::string kCommentDefault = "//";
inline const std::string kCommentHash = "#";
inline const std::string kEndMarkDefault = "%*";
inline const std::string kNamesSuffix = ".names";
// The line of a named table's file that carries the names, after its comment mark: "//names=a,b,c".
inline const std::string kNamesLine = "names=";
inline const std::string kNamesFeature = "cecha";
inline const std::string kNamesContinuous = ": continuous";
inline const std::string kNamesDiscrete = ": discrete";

// Transformation engine.
inline const std::string kTablesAlloc = W("Nie powiodło się utworzenie performBuff'ora");
inline const std::string kTablesZero = W("Zerowy rozmiar performBuff`a");
inline const std::string kError = W("Błąd");
inline const std::string kWrong = W("Zle");
inline const std::string kVectorMissing = W("Błąd w utworzonej tablicy performBuffor");
inline const std::string kMatrixFirst =
    W("Wyjście poza zakres pierwszą składową w procedurze obliczania macierzy wystąpień");
inline const std::string kMatrixSecond =
    W("Wyjście poza zakres drugą składową w procedurze obliczania macierzy wystąpień");
inline const std::string kBadSymbolPosition = "Bad symbol position in the fourth procedure";
inline const std::string kRandomNoMemory = W("Losowanie danych brak ramu");
inline const std::string kMatrixGood = W("Struktura macierzy dobra, nie uszkodzona");
inline const std::string kMatrixBroken = W("Struktura macierzy zła, uszkodzona");

// Statistics.
inline const std::string kNone = W("Nie ma");
inline const std::string kCases = W("Przypadki");
inline const std::string kMissingFeatures = W("Brakujące cechy");
inline const std::string kMean = W("Średnia");
inline const std::string kVariance = W("Wariancja");
inline const std::string kClass = W("Klasa ");
inline const std::string kDistributionTitle = W("Rozkład cechy ");
inline const std::string kInClasses = W(" w poszczególnych klasach");
inline const std::string kInClass = W(" w klasie ");
inline const std::string kAttribute = W("Atrybut");
inline const std::string kRestOfValues = W("Pozostałe");  // a chart's point summing the values it leaves out

// PCA.
inline const std::string kCovDimension = W("Zły wymiar danych wejściowych. Kolumny<=1");
inline const std::string kCovZeroRows = W("Błąd dzielenia. Zerowa liczba wierszy. Procedura Cov.");
inline const std::string kCovOneRow = W("Błąd dzielenia. Jeden wiersz danych. Procedura Cov.");
inline const std::string kHessenbergHead = W("Błąd dzielenia. Element [");
inline const std::string kHessenbergTail = W("] jest zerem. Procedura ToHessenberg.");
inline const std::string kLogCovariance = W("Macierz kowariancji");
inline const std::string kLogAllGood = W("Wszystko poszło dobrze");
inline const std::string kLogProblems = W("Były problemy numer błędu ");
inline const std::string kLogHessenberg = W("Sprowadzenie do postaci macierzy Hassenberga");
inline const std::string kLogQR = W("Procedura HassenbergQR");
inline const std::string kLogWielandt = W("Procedura RedukcjaWielandta");
inline const std::string kLogOriginal = W("Orginalne dane");
inline const std::string kLogEigenvectors = W("Wektory wlasne macierzy kowariancji");
inline const std::string kLogEigenvalues = W("Wartosci wlasne ");
inline const std::string kQrNotConverged =
    W("Zadana dokładność nie została osiągnięta w procedurze QR.\nSpóbuj zwiększyć liczbę iteracji");
inline const std::string kQrZeroColumn =
    W("Podczas wykonywania iteracji w procedurze QR pojawiła się kolumna złożona z samych zer");
inline const std::string kVectorLength = W("Nieprawidłowa długość wektórów własnych do kombinacji linowej");
inline const std::string kWarning = W("Ostrzeżenie");  // title of the QR warning

// Cell edit.
inline const std::string kNoValue = W("Brak danej");

// A block pasted over cells: "Blok ze schowka (R × C) nie mieści się w tabeli od komórki W*K (tabela ma
// X wierszy i Y kolumn)".
inline const std::string kBlockHead = W("Blok ze schowka (");
inline const std::string kBlockBy = W(" × ");
inline const std::string kBlockFrom = W(") nie mieści się w tabeli od komórki ");
inline const std::string kBlockTable = W(" (tabela ma ");
inline const std::string kBlockRows = W(" wierszy i ");
inline const std::string kBlockCols = W(" kolumn)");
inline const std::string kBlockEmpty = W("Schowek nie zawiera bloku komórek do wklejenia");

}  // namespace txt
