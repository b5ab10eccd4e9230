#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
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
