/*
 * Carries report text from the engine's buffer into a QTextDocument and back out of it.
 * fillFromReport writes a paragraph per report line with the format of its style;
 * documentParagraphs reads the document as runs, and documentPrintLines reduces those runs to
 * plain lines with a style code. The way back sees formats, not the original codes, so the sizes
 * and weights given by reportCharFormat and the tests in documentPrintLines have to stay in
 * agreement.
 */
#include "gui/output/rich_text.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

#include "gui/shell/gui_context.h"
#include "gui/shell/qt_text.h"

namespace pdc::gui {

QTextCharFormat reportCharFormat(std::uint8_t styleCode) {
    pdc::ReportStyleFormat style = pdc::reportStyleFormat(styleCode);
    QTextCharFormat f;
    f.setFontFamilies(fontFamilies(toQString(pdc::kReportFontName)));
    f.setFontStyleHint(QFont::TypeWriter);
    f.setFontFixedPitch(true);
    f.setFontPointSize(style.sizePt);
    f.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(style.italic);
    f.setForeground(QColor::fromRgb(style.colour));
    return f;
}

void fillFromReport(QTextDocument& document, const pdc::ReportBuffer& report) {
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    // Report lines count from 1. With a count of 0 the document stays empty, which
    // documentParagraphs returns as no paragraphs.
    for (std::size_t i = 1; i <= report.reportLineCount; ++i) {
        QTextCharFormat format = reportCharFormat(report.reportLineStyles[i]);
        // A cleared document still has one block. The first line goes into it; inserting a block
        // for that line too would leave an empty paragraph at the top.
        if (i > 1)
            cursor.insertBlock(QTextBlockFormat(), format);
        else
            cursor.setBlockCharFormat(format);
        cursor.insertText(toQString(report.reportLines[i]), format);
    }
    cursor.endEditBlock();
}

namespace {
pdc::RtfRun runOf(const QString& text, const QTextCharFormat& f) {
    pdc::RtfRun run;
    QString plain = text;
    // Qt stores a line break inside a paragraph as U+2028. It becomes a newline, on which
    // documentPrintLines later splits.
    plain.replace(QChar::LineSeparator, QChar('\n'));
    run.text = toEngineText(plain);
    QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty())
        run.font = toEngineText(families.first());
    else if (!f.font().family().isEmpty())
        run.font = toEngineText(f.font().family());
    double size = f.fontPointSize();
    // A format without a point size reports 0, which is taken as 12.
    run.sizePt = size > 0 ? size : 12;
    run.bold = f.fontWeight() >= QFont::DemiBold;
    run.italic = f.fontItalic();
    QColor c = f.foreground().color();
    // The mask drops the alpha byte, so 0xFF102030 becomes 0x102030. A format with no foreground
    // brush gives 0.
    run.colour = f.foreground().style() == Qt::NoBrush ? 0u : (c.rgb() & 0xFFFFFFu);
    return run;
}
} // namespace

std::vector<pdc::RtfParagraph> documentParagraphs(const QTextDocument& document) {
    std::vector<pdc::RtfParagraph> out;
    // An empty document has one empty block: it holds no paragraph of the report.
    if (document.isEmpty()) return out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        pdc::RtfParagraph paragraph;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QTextFragment fragment = it.fragment();
            if (fragment.isValid()) paragraph.runs.push_back(runOf(fragment.text(), fragment.charFormat()));
        }
        // An empty paragraph gets one empty run with the block's format: it keeps its style, and
        // documentPrintLines can take the first run without a check.
        if (paragraph.runs.empty()) paragraph.runs.push_back(runOf(QString(), block.charFormat()));
        out.push_back(std::move(paragraph));
    }
    return out;
}

std::vector<pdc::PrintLine> documentPrintLines(const QTextDocument& document) {
    std::vector<pdc::PrintLine> out;
    for (const pdc::RtfParagraph& p : documentParagraphs(document)) {
        std::string text;
        for (const pdc::RtfRun& r : p.runs)
            text += r.text;
        const pdc::RtfRun& first = p.runs.front();
        std::uint8_t style = pdc::kStyleNormal;
        // The first run decides for the whole paragraph, and size is tested before weight: bold
        // italic at 14 points is a heading, at 12 a subheading.
        if (first.sizePt >= 13)
            style = pdc::kStyleHeading;
        else if (first.bold && first.italic)
            style = pdc::kStyleSubheading;
        // A paragraph the user broke with a line break prints as separate lines.
        std::size_t start = 0;
        // "a\nb\n" gives "a" and "b" in the loop and an empty last line after it; text without a
        // newline skips the loop and gives one line.
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            out.push_back({text.substr(start, end - start), style});
        out.push_back({text.substr(start), style});
    }
    return out;
}

} // namespace pdc::gui
