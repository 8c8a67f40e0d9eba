#include "model/generation/PageSealing.h"

#include "core/files/CheckedSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>

namespace {

// The browser needs the type to use a file it made from bytes: a picture,
// a script of data, a style sheet, a sound, a video or a document.
QString contentType(const QString &name)
{
    const QString lower = name.toLower();
    const qsizetype dot = lower.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : lower.mid(dot + 1);
    static const QList<QPair<QString, QString>> types{
        {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},   {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("png"), QStringLiteral("image/png")},    {QStringLiteral("gif"), QStringLiteral("image/gif")},
        {QStringLiteral("webp"), QStringLiteral("image/webp")},  {QStringLiteral("svg"), QStringLiteral("image/svg+xml")},
        {QStringLiteral("bmp"), QStringLiteral("image/bmp")},    {QStringLiteral("ico"), QStringLiteral("image/x-icon")},
        {QStringLiteral("js"), QStringLiteral("text/javascript")}, {QStringLiteral("css"), QStringLiteral("text/css")},
        {QStringLiteral("xml"), QStringLiteral("text/xml")},     {QStringLiteral("json"), QStringLiteral("application/json")},
        {QStringLiteral("mp3"), QStringLiteral("audio/mpeg")},   {QStringLiteral("mp4"), QStringLiteral("video/mp4")},
        {QStringLiteral("m4a"), QStringLiteral("audio/mp4")},    {QStringLiteral("m4v"), QStringLiteral("video/mp4")},
        {QStringLiteral("ogg"), QStringLiteral("audio/ogg")},    {QStringLiteral("oga"), QStringLiteral("audio/ogg")},
        {QStringLiteral("ogv"), QStringLiteral("video/ogg")},    {QStringLiteral("webm"), QStringLiteral("video/webm")},
        {QStringLiteral("wav"), QStringLiteral("audio/wav")},    {QStringLiteral("pdf"), QStringLiteral("application/pdf")},
        {QStringLiteral("txt"), QStringLiteral("text/plain")},   {QStringLiteral("swf"), QStringLiteral("application/x-shockwave-flash")}};
    for (const auto &[known, type] : types) {
        if (known == extension)
            return type;
    }
    return QStringLiteral("application/octet-stream");
}

} // namespace

QString PageSealing::sealedName(const QString &published)
{
    for (const auto &[name, sealed] : std::as_const(m_files)) {
        if (name == published)
            return sealed;
    }
    // Keyed by the page's key: the salt beside the sealed page is public,
    // and a digest of it and the name would let anyone try names.
    const QByteArray digest =
        QMessageAuthenticationCode::hash(published.toUtf8(), m_key.key, QCryptographicHash::Sha256);
    // The extension stays: the picture is made in the format it names
    // before it is sealed.
    const qsizetype slash = published.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = published.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot > slash + 1 ? published.mid(dot).toLower() : QStringLiteral(".bin");
    const QString sealed = folder() + QString::fromLatin1(digest.toHex().left(32)) + extension;
    m_files.append({published, sealed});
    return sealed;
}

QByteArray PageSealing::listText() const
{
    QJsonObject list;
    for (const auto &[name, sealed] : m_files)
        list.insert(name, QJsonObject{{QStringLiteral("file"), sealed}, {QStringLiteral("type"), contentType(name)}});
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

namespace {

// A sealed file's size would tell which public picture it is (its clear
// size and the cipher's 28 bytes): the clear bytes are padded so that the
// file takes a size shared with many others. The padding is zero bytes,
// then the mark and the number of bytes added (all of them, the mark's and
// the count's included), 4 bytes big-endian; the runtime (pv_page_seal.js)
// takes it off what it opens, and opens a file without it (sealed by an
// earlier version) as it is.
constexpr char sealPaddingMark[] = "\0pv-pad\x01";
constexpr int sealPaddingTrailerSize = 12;

// The size a sealed file of that size is padded to.
qint64 paddedSealedSize(qint64 size)
{
    // Steps of an eighth of the power of two below the size, and never less
    // than 4 KiB: at most an eighth more bytes, and every picture of a site
    // shares its sealed size with many others.
    qint64 step = 4096;
    while (step * 16 <= size)
        step *= 2;
    return (size + step - 1) / step * step;
}

// The clear bytes with their padding.
QByteArray withSealPadding(const QByteArray &plain)
{
    const qint64 bare = PasswordSeal::ivSize + plain.size() + sealPaddingTrailerSize + PasswordSeal::tagSize;
    const qint64 added = paddedSealedSize(bare) - bare + sealPaddingTrailerSize;
    QByteArray text = plain;
    text.append(QByteArray(added - sealPaddingTrailerSize, '\0'));
    text.append(sealPaddingMark, sizeof sealPaddingMark - 1);
    for (int shift = 24; shift >= 0; shift -= 8)
        text.append(char((added >> shift) & 0xff));
    return text;
}

} // namespace

bool PageSealing::sealFile(const SealKey &key, const QByteArray &plain, QByteArray *sealed, QString *error)
{
    SealedText text;
    if (!sealed || !PasswordSeal::sealWithKey(key, withSealPadding(plain), &text, error))
        return false;
    *sealed = text.iv + text.ciphertext;
    return true;
}

bool PageSealing::sealInPlace(const SealKey &key, const QString &path)
{
    QFile made(path);
    if (!made.open(QIODevice::ReadOnly))
        return false;
    const QByteArray plain = made.readAll();
    made.close();
    QByteArray sealed;
    QString error;
    if (!sealFile(key, plain, &sealed, &error))
        return false;
    CheckedSaveFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(sealed) == sealed.size()
           && CheckedSave::commit(file);
}

bool PageSealing::sealCopy(const SealKey &key, const QString &source, const QString &target)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray plain = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    file.close();
    QByteArray sealed;
    QString error;
    if (!sealFile(key, plain, &sealed, &error) || !QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;
    CheckedSaveFile out(target);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(sealed) == sealed.size()
           && CheckedSave::commit(out);
}
