// libFuzzer target over the RTF reader: the input is read as Latin-1 text
// (stored RTF is 7-bit, but damaged values may hold anything) into a
// document and as plain text, and the document is written back and read
// again. Any crash, hang or sanitizer report is a failure, and so is a
// written document whose text differs from what was read.
#include "uRtfConverter.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

namespace {
QString TextOf(const QTextDocument& document) {
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks.append(block.text().replace(QChar::LineSeparator, QLatin1Char('\n')));
    return blocks.join(QLatin1Char('\n'));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "rtfReaderFuzz";
    static char* argv[] = {name, nullptr};
    static const bool platform = (qputenv("QT_QPA_PLATFORM", "offscreen"), true);
    static QGuiApplication app(argc, argv); // fonts of the text document
    (void)platform;
    const QString rtf = QStringLiteral("{\\rtf1 ") + QString::fromLatin1(reinterpret_cast<const char*>(data),
                                                                         static_cast<qsizetype>(size));
    QTextDocument document;
    TRtfConverter::RtfToDocument(rtf, document);
    const QString text = TRtfConverter::RtfToPlainText(rtf);
    if (TextOf(document) != text)
        std::abort();
    if (TRtfConverter::RtfToPlainText(TRtfConverter::DocumentToRtf(document)) != text)
        std::abort();
    return 0;
}
