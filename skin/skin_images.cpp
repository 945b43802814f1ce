#include "skin/skin_images.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <filesystem>
#include <vector>

#include "settings/atomic_file.h"
#include "skin/skin_colours.h"

namespace voltrane {

SkinImages g_imgSkin;

namespace {

constexpr std::size_t kMaxSkinFileBytes = 64 * 1024 * 1024;
// What start-up reads of a picture to learn its size: more than the headers of the skins' formats
// take (a picture whose size comes later is read whole).
constexpr std::size_t kHeaderBytes = 4 * 1024;
constexpr int kSharpScale = 2;  // a picture for screens of twice the pixels has twice the size
// The mask's pixel whose colour marks the outside of the outline drawn over the window.
constexpr int kOutlineKeyX = 50;
constexpr int kOutlineKeyY = 50;

// The bytes of a regular file, read without blocking on whatever else the name may be; at most
// `maxBytes` of them, or none when the file is larger and `whole` is asked for.
std::optional<QByteArray> readSkinFile(const QString& path, std::size_t maxBytes, bool whole) {
    const std::filesystem::path file(path.toStdU16String());
    const std::optional<std::string> bytes =
        whole ? ReadFileLimited(file, maxBytes) : ReadFilePrefix(file, maxBytes);
    if (!bytes) return std::nullopt;
    return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

// The size of the picture `bytes` hold, read as the format its file name `path` ends in; empty when
// they do not tell.
QSize pictureSize(QByteArray bytes, const QString& path) {
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, QFileInfo(path).suffix().toLatin1());
    return reader.size();
}

// Whether the file at `path` is a picture of the size skin `index` must have, `scale` times over:
// told by its header, or else by the whole file.
bool hasExpectedSize(const QString& path, int index, int scale) {
    const std::optional<QByteArray> header = readSkinFile(path, kHeaderBytes, false);
    if (!header) return false;
    QSize size = pictureSize(*header, path);
    if (size.isEmpty() && header->size() == static_cast<qsizetype>(kHeaderBytes)) {
        const std::optional<QByteArray> whole = readSkinFile(path, kMaxSkinFileBytes, true);
        if (whole) size = pictureSize(*whole, path);
    }
    if (size.isEmpty()) return false;
    const std::optional<SkinSize> expected = ExpectedSkinSize(index);
    return !expected || size == QSize(expected->width * scale, expected->height * scale);
}

// What is drawn for skin `index` when its file, sound at start-up, can no longer be read or decoded:
// a plain panel of the picture's size (as a mask: all inside, so its window keeps its size and is
// shaped as a plain rectangle); nothing for a picture of no fixed size.
QImage standIn(int index, qreal ratio) {
    const std::optional<SkinSize> size = ExpectedSkinSize(index);
    if (!size) return {};
    QImage panel(QSize(size->width, size->height) * ratio, QImage::Format_RGB32);
    panel.fill(kPanelFill);
    return panel;
}

QString fromName(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

const QImage& SkinImages::operator[](int index) const {
    static const QImage kNone;
    if (index < 0 || index >= kSkinImageCount) return kNone;
    const auto at = static_cast<std::size_t>(index);
    std::optional<QImage>& image = m_images[at];
    if (!image) {
        const std::optional<QByteArray> bytes = readSkinFile(m_paths[at], kMaxSkinFileBytes, true);
        image = bytes ? QImage::fromData(*bytes) : QImage();
        if (image->isNull()) image = standIn(index, m_ratios[at]);
        image->setDevicePixelRatio(m_ratios[at]);
    }
    return *image;
}

void SkinImages::Forget(int index) const {
    if (index >= 0 && index < kSkinImageCount) m_images[static_cast<std::size_t>(index)].reset();
}

std::optional<QString> LoadSkinImages(SkinImages& skins, const QString& skinDir, qreal devicePixelRatio) {
    skins = SkinImages();
    for (int index = 0; index < kSkinImageCount; ++index) {
        const auto at = static_cast<std::size_t>(index);
        const std::string_view name = kSkinFileNames[at];
        if (devicePixelRatio > 1.0) {
            const QString sharp = skinDir + fromName(HiDpiFileName(name));
            if (hasExpectedSize(sharp, index, kSharpScale)) {
                skins.m_paths[at] = sharp;
                skins.m_ratios[at] = kSharpScale;
                continue;
            }
        }
        const QString path = skinDir + fromName(name);
        if (!hasExpectedSize(path, index, 1)) return path;
        skins.m_paths[at] = path;
        skins.m_ratios[at] = 1.0;
    }
    const QImage& mask = skins[kMainMask];
    if (mask.isNull()) return skins.m_paths[kMainMask];
    const QRect visible = VisibleOutlineRect(mask);
    if (!visible.isEmpty()) {
        const qreal ratio = mask.devicePixelRatio();
        const QRect source =
            QRectF(QPointF(visible.topLeft()) * ratio, QSizeF(visible.size()) * ratio).toRect();
        skins.mainOutline =
            WithTransparentColour(mask.copy(source), MaskPixel(mask, kOutlineKeyX, kOutlineKeyY));
        skins.mainOutline.setDevicePixelRatio(ratio);
        skins.mainOutlineAt = visible.topLeft();
    }
    skins.thumb = WithTransparentColour(skins[kArrowDown], kThumbTransparent.rgb());
    skins.Forget(kArrowDown);
    return std::nullopt;
}

// Pixel by pixel: an alpha channel set from a colour mask of a picture of twice the pixels cleared the
// wrong pixels, leaving a band of the key's neighbours opaque along the mask's top-left cut.
QImage WithTransparentColour(const QImage& image, QRgb key) {
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb opaqueKey = key | 0xff000000u;
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if ((line[x] | 0xff000000u) == opaqueKey) line[x] = 0;
        }
    }
    return result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage MaskOutline(const QImage& mask) {
    return WithTransparentColour(mask, MaskPixel(mask, kOutlineKeyX, kOutlineKeyY));
}

QRect VisibleOutlineRect(const QImage& mask) {
    const QRgb inside = MaskPixel(mask, kOutlineKeyX, kOutlineKeyY) | 0xff000000u;
    const QRgb outside = mask.pixel(0, 0) | 0xff000000u;
    auto hidden = [&](QRgb colour) {
        return (colour | 0xff000000u) == inside || (colour | 0xff000000u) == outside;
    };
    // A mask of a colour table is told by its entries; any other by its pixels.
    const bool indexed = mask.format() == QImage::Format_Indexed8;
    const QImage pixels = indexed ? mask : mask.convertToFormat(QImage::Format_RGB32);
    std::vector<bool> hiddenEntry;
    for (QRgb colour : mask.colorTable()) hiddenEntry.push_back(hidden(colour));
    const qreal ratio = mask.devicePixelRatio();
    QRect visible;
    for (int y = 0; y < pixels.height(); ++y) {
        const uchar* line = pixels.constScanLine(y);
        for (int x = 0; x < pixels.width(); ++x) {
            const bool shows = indexed ? line[x] < hiddenEntry.size() && !hiddenEntry[line[x]]
                                       : !hidden(reinterpret_cast<const QRgb*>(line)[x]);
            if (shows) visible |= QRect(static_cast<int>(x / ratio), static_cast<int>(y / ratio), 1, 1);
        }
    }
    return visible;
}

void CopyMainOutline(QPainter& painter, const SkinImages& skins, const QRect& dirty) {
    const QRect shown =
        dirty & QRect(skins.mainOutlineAt, skins.mainOutline.deviceIndependentSize().toSize());
    if (shown.isEmpty()) return;
    const qreal ratio = skins.mainOutline.devicePixelRatio();
    const QRectF source(QPointF(shown.topLeft() - skins.mainOutlineAt) * ratio,
                        QSizeF(shown.size()) * ratio);
    painter.drawImage(QRectF(shown), skins.mainOutline, source);
}

void CopySkinRect(QPainter& painter, const QImage& image, const QRect& rect) {
    const qreal ratio = image.devicePixelRatio();
    const QRectF source(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio, rect.height() * ratio);
    painter.drawImage(QRectF(rect), image, source);
}

QRgb MaskPixel(const QImage& mask, int x, int y) {
    const qreal ratio = mask.devicePixelRatio();
    return mask.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
}

}  // namespace voltrane
