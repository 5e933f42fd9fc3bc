// The log "PcaLogData.txt": entry format and the order of the entries of one analysis.
#include <gtest/gtest.h>

#include <clocale>
#include <regex>

#include "../DatasetFixtures.h"
#include "../ScratchDir.h"
#include "PcaFixtures.h"
#include "core/Messages.h"
#include "pca/PCA.h"
#include "pca/PcaLog.h"
#include "pca/PcaTask.h"

namespace {

const std::string kDate = "[A-Z][a-z]{2} [A-Z][a-z]{2} [0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}";

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(PcaLog, DateLineIsEnglishWhateverTheLocale) {
    setenv("TZ", "UTC", 1);
    tzset();
    std::setlocale(LC_ALL, "pl_PL.UTF-8");  // ignored when missing; the line must not depend on it
    EXPECT_EQ(pcalog::dateLine(975881501), "Sun Dec 03 22:11:41 2000");
    EXPECT_EQ(pcalog::dateLine(0), "Thu Jan 01 00:00:00 1970");
    std::setlocale(LC_ALL, "C");
}

TEST(PcaLog, EntryFormatIsExactAndEntriesAccumulate) {
    ScratchDir dir(true);
    auto cov = square<double>({2, 4, 4, 8.125L}, 2);
    cov.writeLog(txt::kLogCovariance);
    auto small = square<float>({1.0L / 3, 1234567, -0.5L, 1e-7L}, 2);
    small.writeLog(txt::kLogQR, QrResult::NotConverged);
    small.writeLog(std::nullopt);
    const std::string log = dir.read("PcaLogData.txt");
    const std::regex expected("\n" + kDate + "\n" + W("Macierz kowariancji\nWszystko poszło dobrze") +
                              "\n2\t4\t\n4\t8.125\t\n"
                              "\n" +
                              kDate + "\n" + W("Procedura HassenbergQR\nByły problemy numer błędu 3") +
                              "\n0.333333\t1.23457e\\+06\t\n-0.5\t1e-07\t\n"
                              "\n" +
                              kDate + "\n\n0.333333\t1.23457e\\+06\t\n-0.5\t1e-07\t\n");
    EXPECT_TRUE(std::regex_match(log, expected)) << log;
}

TEST(PcaLog, AnalysisLogsItsStagesInOrder) {
    ScratchDir dir(true);
    const float rows[] = {1, 2, 3, 0, 3, 6, 1, 1, 0, 1, 5, 0, 2, 2, 2, 1};
    PCA<long double> qr(4, 4, rows, 50, 1e-11L, true);
    qr.run(1, true, false);
    PCA<long double> wielandt(4, 4, rows, 50, 1e-11L, true);
    wielandt.run(2, false, false);
    const std::string log = dir.read("PcaLogData.txt");
    std::vector<std::string> titles = {txt::kLogOriginal,     txt::kLogCovariance,   txt::kLogHessenberg,
                                       txt::kLogQR,           txt::kLogEigenvectors, txt::kLogEigenvalues,
                                       txt::kLogOriginal,     txt::kLogCovariance,   txt::kLogWielandt,
                                       txt::kLogEigenvectors, txt::kLogEigenvalues};
    std::size_t at = 0;
    for (const auto& t : titles) {
        at = log.find(t, at);
        ASSERT_NE(at, std::string::npos) << t;
        at += t.size();
    }
    EXPECT_EQ(count(log, txt::kLogWielandt), 1u);  // one deflation step for two components of three
    // The eigenvector store of the QR run: one row computed, the two others zeros.
    const auto vectors = log.find(txt::kLogEigenvectors);
    const auto next = log.find("\n" + txt::kLogEigenvalues, vectors);
    const std::string block = log.substr(vectors, next - vectors);
    EXPECT_NE(block.find("\n0\t0\t0\t\n0\t0\t0\t\n"), std::string::npos) << block;
    EXPECT_EQ(log.substr(log.size() - 1), "\t");  // the eigenvalue line has no line end
}

// The desktop program names the log file (beside the document): every stage goes there, the eigenvectors
// written after the analysis took the data's place among them, and nothing into the working folder.
TEST(PcaLog, TheLogGoesToTheFileTheOptionsName) {
    ScratchDir work(true), beside;
    auto doc = dataset({{"1", "2", "3", "a"}, {"3", "6", "1", "b"}, {"0", "1", "5", "a"}});
    mPCAOption o;
    o.components = 2;
    o.logFile = beside.path("PcaLogData.txt");
    runPcaTask(o, *doc, nullptr);
    EXPECT_TRUE(work.entries().empty());
    const std::string log = beside.read("PcaLogData.txt");
    for (const std::string& title :
         {txt::kLogOriginal, txt::kLogCovariance, txt::kLogQR, txt::kLogEigenvectors, txt::kLogEigenvalues})
        EXPECT_NE(log.find(title), std::string::npos) << title;
}
