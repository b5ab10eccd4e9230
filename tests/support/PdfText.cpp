/*
 * Runs the command-line programs pdftotext, pdfinfo and pdftoppm and turns their results into page
 * text, a page count, word boxes and page images. Every call goes through Run, which hands back
 * standard output alone, so a program that fails to start looks like one that printed nothing: the
 * callers then return an empty text, 0 or no words.
 */
#include "PdfText.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace {

QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // -1 lifts the 30-second limit that waitForFinished has by default, so the output of a slow
    // run is complete.
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QString PdfPageText(const QString& pdf, int n)
{
    QStringList arguments{"-layout"};
    if (n > 0)
        arguments << "-f" << QString::number(n) << "-l" << QString::number(n);
    return Run("pdftotext", arguments << pdf << "-");
}

int PdfPageCount(const QString& pdf)
{
    const QRegularExpressionMatch pages =
        QRegularExpression(R"(^Pages:\s+(\d+)\s*$)", QRegularExpression::MultilineOption).match(Run("pdfinfo", {pdf}));
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

bool HasLine(const QString& text, const QString& pattern)
{
    return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(text).hasMatch();
}

std::vector<StcPdfWord> PdfWords(const QString& pdf)
{
    constexpr double MmPerPoint = 25.4 / 72.0;
    static const QRegularExpression item(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*)</word>)re");
    std::vector<StcPdfWord> words;
    int page = 0;
    for (auto it = item.globalMatch(Run("pdftotext", {"-bbox", pdf, "-"})); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // The pattern's first alternative, a page's opening tag, captures nothing, so an empty
        // first group means that the following words belong to the next page.
        if (match.captured(1).isEmpty()) {
            ++page;
            continue;
        }
        words.push_back({page, match.captured(5), match.captured(1).toDouble() * MmPerPoint,
                         match.captured(2).toDouble() * MmPerPoint, match.captured(3).toDouble() * MmPerPoint,
                         match.captured(4).toDouble() * MmPerPoint});
    }
    return words;
}

QString RenderPdfPage(const QString& pdf, int n, int dotsPerInch, const QString& folder)
{
    const QString base = QDir(folder).filePath(QStringLiteral("page%1").arg(n));
    const QString page = QString::number(n);
    Run("pdftoppm", {"-gray", "-r", QString::number(dotsPerInch), "-f", page, "-l", page, "-singlefile", pdf, base});
    // With -singlefile pdftoppm adds only the extension to the base name: page 3 becomes
    // page3.pgm.
    const QString image = base + ".pgm";
    return QFile::exists(image) ? image : QString();
}
