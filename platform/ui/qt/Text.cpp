/*
 * Converts between the program's byte strings and Qt's UTF-16 strings, with explicit lengths
 * instead of a terminating zero.
 */
#include "platform/ui/qt/Text.h"

#include <QStringDecoder>

namespace corvane::ui {

QString ToQt(std::string_view bytes) {
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder.decode(view);
    // One malformed sequence sends the whole string to Latin-1: the lone byte E9 fails as UTF-8
    // and becomes é.
    return decoder.hasError() ? QString::fromLatin1(view) : decoded;
}

CString FromQt(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return CString(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QString PathToQt(const std::string& path) {
    return QString::fromStdString(path);
}

} // namespace corvane::ui
