#include "HaruPdfRenderer.h"

#include "HaruContentFile.h"
#include "HaruErrorReason.h"
#include "PdfFailure.h"
#include "TextMetrics.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <deque>
#include <future>
#include <hpdf.h>
#include <hpdf_doc.h>
#include <hpdf_font.h>
#include <hpdf_pages.h>
#include <hpdf_streams.h>
#include <map>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace platform::report {

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;

// Positions are rounded to an eighth of a point (0.044 mm, half a pixel of the resolution
// text is measured at). Such numbers are exact in libharu's floats: relative moves written in
// the PDF add up to exactly the positions asked for, however many follow one another, and
// each takes at most three decimals.
double rounded(double pt) {
    return std::round(pt * 8.0) / 8.0;
}
double points(double mm) {
    return rounded(mm * kPointsPerMm);
}
HPDF_REAL real(double value) {
    return static_cast<HPDF_REAL>(value);
}

// libharu refuses a text of more than 65 535 bytes in one operation; a run the page model
// holds may be longer (a list of thousands of codes, a pasted word), so it goes out in pieces
// of at most this many bytes, each continuing where the previous one ended.
constexpr qsizetype kTextBytesPerOperation = 16384;

// The text as pieces whose encoding (one byte a character, or UTF-8 at most three bytes a
// character of the basic plane) fits one operation.
std::vector<QStringView> piecesForOneOperation(QStringView text, bool oneBytePerChar) {
    const qsizetype most = oneBytePerChar ? kTextBytesPerOperation : kTextBytesPerOperation / 3;
    std::vector<QStringView> pieces;
    while (text.size() > most) {
        pieces.push_back(text.first(most));
        text = text.sliced(most);
    }
    pieces.push_back(text);
    return pieces;
}

// libharu reads UTF-8 of up to three bytes and drops a character beyond the basic plane (an
// emoji) without a trace. Such characters, which the embedded fonts lack anyway, show as the
// replacement character; the pieces above then never hold half of one.
QString withinTheBasicPlane(const QString& text) {
    QString basic;
    basic.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!c.isSurrogate()) {
            basic += c;
            continue;
        }
        basic += QChar::ReplacementCharacter;
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
        }
    }
    return basic;
}

// A number as a content stream gives it: at most three decimals, which hold the eighths of a
// point positions are rounded to exactly, and no trailing zeros.
char* appendNumber(char* out, double value) {
    long long thousandths = std::llround(value * 1000.0);
    if (thousandths < 0) {
        *out++ = '-';
        thousandths = -thousandths;
    }
    out = std::to_chars(out, out + 20, thousandths / 1000).ptr;
    const auto fraction = static_cast<int>(thousandths % 1000);
    if (fraction != 0) {
        *out++ = '.';
        *out++ = static_cast<char>('0' + fraction / 100);
        *out++ = static_cast<char>('0' + fraction / 10 % 10);
        *out++ = static_cast<char>('0' + fraction % 10);
        while (out[-1] == '0') {
            --out;
        }
    }
    return out;
}

// A measure as a failure message writes it.
QString inWords(double value) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil)
        .toString(value, 'f', std::abs(value - std::round(value)) < 0.05 ? 0 : 1);
}

// Latin-1 text is written as one byte a character in WinAnsiEncoding, which agrees with
// Latin-1 from 0xA0 up; anything else goes through the font's Unicode face.
bool isWinAnsi(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u > 0xFF || (u >= 0x80 && u < 0xA0)) {
            return false;
        }
    }
    return true;
}

// The text of a ToUnicode CMap that reads every two-byte code as the character of that number,
// surrogates aside: what the codes of libharu's UTF-8 fonts are.
QByteArray identityToUnicode() {
    QByteArray ranges;
    int inBlock = 0;
    QByteArray cmap =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    auto flush = [&] {
        if (inBlock > 0) {
            cmap += QByteArray::number(inBlock) + " beginbfrange\n" + ranges + "endbfrange\n";
        }
        ranges.clear();
        inBlock = 0;
    };
    for (int high = 0; high <= 0xFF; ++high) {
        if (high >= 0xD8 && high <= 0xDF) {
            continue;
        }
        const QByteArray hex = QByteArray::number(high, 16).rightJustified(2, '0').toUpper();
        ranges += "<" + hex + "00> <" + hex + "FF> <" + hex + "00>\n";
        if (++inBlock == 100) {
            flush();
        }
    }
    flush();
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return cmap;
}

struct Rgb {
    double r, g, b;
};
Rgb rgbOf(unsigned int value) {
    return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
}

} // namespace

class HaruPdfRenderer::Document {
public:
    explicit Document(const QString& fileName)
        : m_fileName(fileName)
        , m_doc(HPDF_New(&Document::onError, this)) {
        if (m_doc == nullptr) {
            failPdf(m_fileName, QStringLiteral("não há memória para o documento"));
        }
        HPDF_SetCompressionMode(m_doc, HPDF_COMP_ALL);
        HPDF_UseUTFEncodings(m_doc);
        check();
    }
    ~Document() { HPDF_Free(m_doc); }
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    void setInfo(HPDF_InfoType type, const QString& value) {
        // Info strings are written as PDFDocEncoding, which is Latin-1 in the letters we use.
        QString latin = value;
        for (QChar& c : latin) {
            if (c.unicode() > 0xFF) {
                c = QLatin1Char('?');
            }
        }
        HPDF_SetInfoAttr(m_doc, type, latin.toLatin1().constData());
        check();
    }

    void addPage(const Page& page);
    void addBlankPage() { addPage(Page{}); }
    // Paints the page-count texts pages were given open, now that the count is known.
    void fillInPageCount(int count);
    bool hasOpenPageCounts() const { return !m_openCounts.empty(); }

    // The whole document, in chunks.
    template <typename Receive> void save(Receive receive) {
        writeCompressedPages(0);
        // libharu saves into a memory stream of its own, to be read back: the whole file held
        // once more. Its stream is a writer instead, which hands the pieces over as they come.
        struct Writer {
            Receive& receive;
            std::vector<char> buffer;
            void flush() {
                if (!buffer.empty()) {
                    receive(buffer.data(), static_cast<qint64>(buffer.size()));
                    buffer.clear();
                }
            }
        } writer{receive, {}};
        writer.buffer.reserve(1 << 16);
        HPDF_Stream stream = HPDF_CallbackWriter_New(
            m_doc->mmgr,
            [](HPDF_Stream to, const HPDF_BYTE* data, HPDF_UINT size) -> HPDF_STATUS {
                auto* self = static_cast<Writer*>(to->attr);
                if (self->buffer.size() + size > self->buffer.capacity()) {
                    self->flush();
                }
                if (size >= self->buffer.capacity()) {
                    self->receive(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
                } else {
                    self->buffer.insert(self->buffer.end(), data, data + size);
                }
                return HPDF_OK;
            },
            &writer);
        check();
        if (m_doc->stream != nullptr) {
            HPDF_Stream_Free(m_doc->stream);
        }
        m_doc->stream = stream;
        HPDF_SaveToStream(m_doc);
        if (!m_contents.readFailure().isEmpty()) {
            failPdf(m_fileName, m_contents.readFailure());
        }
        check();
        writer.flush();
    }

private:
    struct Face {
        HPDF_Font winAnsi = nullptr;
        HPDF_Font unicode = nullptr;
        QString loadedName;
    };

    static void onError(HPDF_STATUS error, HPDF_STATUS detail, void* data) {
        auto* self = static_cast<Document*>(data);
        if (self->m_error == 0) {
            self->m_error = error;
            self->m_errorDetail = detail;
        }
    }
    void check() {
        if (m_error == 0) {
            return;
        }
        failPdf(m_fileName,
                m_failure.isEmpty() ? haruErrorReason(m_error, m_errorDetail) : m_failure);
    }

    Face& faceFor(const FontSpec& font);
    double drawnSize(const FontSpec& font) {
        for (const auto& [fontSpec, size] : m_drawnSizes) {
            if (fontSpec == font) {
                return size;
            }
        }
        m_drawnSizes.emplace_back(font, drawnPointSize(font));
        return m_drawnSizes.back().second;
    }
    HPDF_Font fontFor(const FontSpec& font, bool winAnsi);
    HPDF_Image imageFor(const QImage& image);

    // An operator and its operands, written straight into the page's content: libharu's own
    // clear a buffer of 512 bytes and format each number slowly, which took a quarter of a
    // long report's PDF time. Those whose state libharu checks (text objects, fonts, text,
    // saved states, images) still go through it.
    void writeOperator(std::initializer_list<double> operands, std::string_view name);
    void beginText();
    void endText();
    void setFill(unsigned int rgb);
    void setStroke(unsigned int rgb, double widthMm);
    void showText(const QString& text, const FontSpec& font, unsigned int rgb, double xMm,
                  double baselineMm);

    // Starts writing a page: nothing known of its drawing state.
    void forgetDrawingState();
    // Ends the page's content so far and leaves an empty content stream where the page-count
    // text goes, painted when the count is known; the page goes on in a stream after it.
    void leaveRoomForPageCount(const PageItem& item);
    void compressFinishedContent();
    // Puts the compressed content of the earliest streams back into their streams until no
    // more than the given number are still being compressed.
    void writeCompressedPages(std::size_t stillCompressing);
    void paintText(const PageItem& item);
    void strokeLater(const PageItem& item);
    void strokePending();
    // From the top of the page in mm to PDF's from the bottom in points.
    double pdfY(double mm) const { return m_pageHeightPt - points(mm); }
    void paintRectangle(const PageItem& item);
    void paintImage(const PageItem& item);

    QString m_fileName;
    HPDF_Doc m_doc;
    HPDF_STATUS m_error = 0;
    HPDF_STATUS m_errorDetail = 0;
    QString m_failure;
    std::map<QString, QString> m_loadedFiles; // font file -> libharu's name for it
    std::vector<std::pair<FontSpec, Face>> m_faces;
    QHash<qint64, HPDF_Image> m_images;
    std::vector<std::pair<FontSpec, double>> m_drawnSizes;

    // The page being written and the state its content stream is in.
    HPDF_Page m_page = nullptr;
    double m_pageHeightPt = 0;
    bool m_inText = false;
    HPDF_Font m_font = nullptr;
    double m_fontSize = 0;
    bool m_fillKnown = false;
    unsigned int m_fill = 0;
    bool m_strokeKnown = false;
    unsigned int m_stroke = 0;
    double m_strokeWidth = -1;
    double m_lineX = 0; // where the current text line starts, in points
    double m_lineY = 0;
    // Rules and outlines wait until something could cover them (a fill, an image) or the
    // page ends, then go out together: a table row's text stays one text object instead of
    // being broken by every column rule. Ink on ink, rules and text cover nothing of each
    // other.
    std::vector<const PageItem*> m_strokes;

    // Page-count texts waiting for the count, each with the content stream kept for it.
    struct OpenPageCount {
        HPDF_Page page;
        HPDF_Dict room;
        double pageHeightPt;
        PageItem item;
    };
    std::vector<OpenPageCount> m_openCounts;

    // Finished content whose compression runs on the other core while the next pages are
    // painted; only this thread touches libharu. A few at a time, so that memory stays bounded.
    struct Compressing {
        HPDF_Page page;
        HPDF_Dict contents;
        std::future<QByteArray> packed;
    };
    HaruContentFile m_contents;
    static constexpr std::size_t kPagesCompressing = 4;
    std::deque<Compressing> m_compressing;
};

HaruPdfRenderer::Document::Face& HaruPdfRenderer::Document::faceFor(const FontSpec& font) {
    for (auto& [fontSpec, face] : m_faces) {
        if (fontSpec.family == font.family && fontSpec.bold == font.bold &&
            fontSpec.italic == font.italic) {
            return face;
        }
    }
    // A failure that came before is said as itself, not as this font's.
    check();
    const FontFile file = fontFileFor(font);
    if (file.path.isEmpty() || !file.path.endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive)) {
        m_failure = QStringLiteral("a fonte \"%1\" não tem um arquivo TrueType para embutir")
                        .arg(font.family);
        m_error = m_error == 0 ? HPDF_TTF_INVALID_FOMAT : m_error;
        check();
    }
    auto loaded = m_loadedFiles.find(file.path);
    if (loaded == m_loadedFiles.end()) {
        const QByteArray path = QFile::encodeName(file.path);
        const char* name = HPDF_LoadTTFontFromFile(m_doc, path.constData(), HPDF_TRUE);
        if (name == nullptr || m_error != 0) {
            m_failure = QStringLiteral("a fonte \"%1\" não pôde ser embutida").arg(file.path);
            m_error = m_error == 0 ? HPDF_TTF_INVALID_FOMAT : m_error;
            check();
        }
        loaded = m_loadedFiles.emplace(file.path, QString::fromLatin1(name)).first;
    }
    FontSpec key = font;
    key.pointSize = 0;
    m_faces.emplace_back(key, Face{nullptr, nullptr, loaded->second});
    return m_faces.back().second;
}

HPDF_Font HaruPdfRenderer::Document::fontFor(const FontSpec& font, bool winAnsi) {
    Face& face = faceFor(font);
    HPDF_Font& handle = winAnsi ? face.winAnsi : face.unicode;
    if (handle == nullptr) {
        handle = HPDF_GetFont(m_doc, face.loadedName.toLatin1().constData(),
                              winAnsi ? "WinAnsiEncoding" : "UTF-8");
        check();
        if (!winAnsi) {
            // libharu gives a UTF-8 font its encoding CMap as /ToUnicode, which readers refuse
            // ("Invalid 'begincidrange' operator in ToUnicode CMap"). That font's codes are the
            // characters themselves, so the stream is rewritten as the identity.
            const auto* attr = static_cast<HPDF_FontAttr>(handle->attr);
            if (attr != nullptr && attr->cmap_stream != nullptr &&
                attr->cmap_stream->stream != nullptr &&
                HPDF_Dict_GetItem(handle, "ToUnicode", HPDF_OCLASS_DICT) == attr->cmap_stream) {
                static const QByteArray identity = identityToUnicode();
                HPDF_MemStream_FreeData(attr->cmap_stream->stream);
                HPDF_Stream_Write(attr->cmap_stream->stream,
                                  reinterpret_cast<const HPDF_BYTE*>(identity.constData()),
                                  static_cast<HPDF_UINT>(identity.size()));
                check();
            }
        }
    }
    return handle;
}

HPDF_Image HaruPdfRenderer::Document::imageFor(const QImage& image) {
    // The logo on every page is one image object in the file.
    const auto found = m_images.constFind(image.cacheKey());
    if (found != m_images.constEnd()) {
        return *found;
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const auto width = static_cast<HPDF_UINT>(rgb.width());
    const auto height = static_cast<HPDF_UINT>(rgb.height());
    std::vector<HPDF_BYTE> pixels;
    pixels.reserve(std::size_t(width) * height * 3);
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* line = rgb.constScanLine(y);
        pixels.insert(pixels.end(), line, line + std::size_t(width) * 3);
    }
    HPDF_Image loaded =
        HPDF_LoadRawImageFromMem(m_doc, pixels.data(), width, height, HPDF_CS_DEVICE_RGB, 8);
    check();
    if (image.hasAlphaChannel()) {
        const QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
        std::vector<HPDF_BYTE> mask;
        mask.reserve(std::size_t(width) * height);
        for (int y = 0; y < alpha.height(); ++y) {
            const uchar* line = alpha.constScanLine(y);
            mask.insert(mask.end(), line, line + width);
        }
        HPDF_Image smask =
            HPDF_LoadRawImageFromMem(m_doc, mask.data(), width, height, HPDF_CS_DEVICE_GRAY, 8);
        check();
        HPDF_Image_AddSMask(loaded, smask);
        check();
    }
    m_images.insert(image.cacheKey(), loaded);
    return loaded;
}

void HaruPdfRenderer::Document::writeOperator(std::initializer_list<double> operands,
                                              std::string_view name) {
    std::array<char, 160> buffer{};
    char* end = buffer.data();
    for (const double operand : operands) {
        end = appendNumber(end, operand);
        *end++ = ' ';
    }
    end = std::copy(name.begin(), name.end(), end);
    *end++ = '\n';
    auto* attr = static_cast<HPDF_PageAttr>(m_page->attr);
    const HPDF_STATUS status =
        HPDF_Stream_Write(attr->stream, reinterpret_cast<const HPDF_BYTE*>(buffer.data()),
                          static_cast<HPDF_UINT>(end - buffer.data()));
    if (status != HPDF_OK && m_error == 0) {
        m_error = status;
    }
}

void HaruPdfRenderer::Document::beginText() {
    if (!m_inText) {
        HPDF_Page_BeginText(m_page);
        m_inText = true;
        m_lineX = 0;
        m_lineY = 0;
    }
}

void HaruPdfRenderer::Document::endText() {
    if (m_inText) {
        HPDF_Page_EndText(m_page);
        m_inText = false;
    }
}

void HaruPdfRenderer::Document::setFill(unsigned int rgb) {
    if (!m_fillKnown || m_fill != rgb) {
        const Rgb c = rgbOf(rgb);
        writeOperator({c.r, c.g, c.b}, "rg");
        m_fillKnown = true;
        m_fill = rgb;
    }
}

void HaruPdfRenderer::Document::setStroke(unsigned int rgb, double widthMm) {
    if (!m_strokeKnown || m_stroke != rgb) {
        const Rgb c = rgbOf(rgb);
        writeOperator({c.r, c.g, c.b}, "RG");
        m_strokeKnown = true;
        m_stroke = rgb;
    }
    // Width 0 is the thinnest line the device can show, as Qt's cosmetic pen.
    const double width = widthMm > 0 ? widthMm * kPointsPerMm : 0.0;
    if (width != m_strokeWidth) {
        writeOperator({width}, "w");
        m_strokeWidth = width;
    }
}

void HaruPdfRenderer::Document::showText(const QString& text, const FontSpec& font,
                                         unsigned int rgb, double xMm, double baselineMm) {
    if (text.isEmpty()) {
        return;
    }
    const bool winAnsi = isWinAnsi(text);
    HPDF_Font handle = fontFor(font, winAnsi);
    beginText();
    if (handle != m_font || font.pointSize != m_fontSize) {
        // A size under a pixel of the measuring resolution draws as none; the PDF, which
        // takes no size 0, gets it as asked.
        const double drawn = drawnSize(font);
        const double size = drawn > 0 ? drawn : font.pointSize;
        if (size > HPDF_MAX_FONTSIZE) {
            failPdf(
                m_fileName,
                QStringLiteral("o texto \"%1\" está em fonte de %2 pt, e um PDF admite até %3 pt")
                    .arg(text.left(40), inWords(size))
                    .arg(HPDF_MAX_FONTSIZE));
        }
        HPDF_Page_SetFontAndSize(m_page, handle, real(size));
        m_font = handle;
        m_fontSize = font.pointSize;
    }
    setFill(rgb);
    const double x = points(xMm);
    const double y = pdfY(baselineMm);
    writeOperator({rounded(x - m_lineX), rounded(y - m_lineY)}, "Td");
    m_lineX = x;
    m_lineY = y;
    const QString shown = winAnsi ? text : withinTheBasicPlane(text);
    for (const QStringView piece : piecesForOneOperation(shown, winAnsi)) {
        const QByteArray bytes = winAnsi ? piece.toLatin1() : piece.toUtf8();
        HPDF_Page_ShowText(m_page, bytes.constData());
    }
    check();
}

void HaruPdfRenderer::Document::paintText(const PageItem& item) {
    if (item.text.isEmpty()) {
        return;
    }
    const RectMm& box = item.box;
    if (item.wordWrap) {
        // Layout sized the box to the wrapped text; like the painters, no clipping.
        const double height = textHeightMm(item.text, item.font, box.width, true);
        double top = box.y;
        if (item.vAlign == VAlign::Bottom) {
            top = box.y + box.height - height;
        } else if (item.vAlign == VAlign::Center) {
            top = box.y + (box.height - height) / 2;
        }
        for (const WrappedLine& line : wrappedLines(item.text, item.font, box.width, item.hAlign)) {
            showText(line.text, item.font, item.textRgb, box.x + line.xMm, top + line.baselineMm);
        }
        return;
    }
    // One line, line ends read as blanks; placed from the measured width and clipped to the
    // box only when it does not fit, as the painters do.
    const bool multiLine = item.text.contains(QLatin1Char('\n'));
    const QString text =
        multiLine ? QString(item.text).replace(QLatin1Char('\n'), QLatin1Char(' ')) : item.text;
    const double width =
        item.measuredWidthMm >= 0 ? item.measuredWidthMm : textWidthMm(text, item.font);
    const double lineHeight = lineHeightMm(item.font);
    double x = box.x;
    if (item.hAlign == HAlign::Right) {
        x = box.x + box.width - width;
    } else if (item.hAlign == HAlign::Center) {
        x = box.x + (box.width - width) / 2;
    }
    double top = box.y;
    if (item.vAlign == VAlign::Bottom) {
        top = box.y + box.height - lineHeight;
    } else if (item.vAlign == VAlign::Center) {
        top = box.y + (box.height - lineHeight) / 2;
    }
    const bool fits =
        !multiLine && width <= box.width + kFitSlackMm && lineHeight <= box.height + kFitSlackMm;
    if (fits) {
        showText(text, item.font, item.textRgb, x, top + ascentMm(item.font));
        return;
    }
    endText();
    HPDF_Page_GSave(m_page);
    writeOperator({points(box.x), pdfY(box.y + box.height),
                   points(box.x + box.width) - points(box.x),
                   points(box.y + box.height) - points(box.y)},
                  "re W n");
    // What the saved state held comes back with the restore.
    const HPDF_Font font = m_font;
    const double fontSize = m_fontSize;
    const bool fillKnown = m_fillKnown;
    const unsigned int fill = m_fill;
    showText(text, item.font, item.textRgb, x, top + ascentMm(item.font));
    endText();
    HPDF_Page_GRestore(m_page);
    m_font = font;
    m_fontSize = fontSize;
    m_fillKnown = fillKnown;
    m_fill = fill;
}

void HaruPdfRenderer::Document::strokeLater(const PageItem& item) {
    m_strokes.push_back(&item);
}

void HaruPdfRenderer::Document::strokePending() {
    if (m_strokes.empty()) {
        return;
    }
    endText();
    bool open = false;
    for (const PageItem* item : m_strokes) {
        const double width = item->penWidthMm > 0 ? item->penWidthMm * kPointsPerMm : 0.0;
        if (open && (item->penRgb != m_stroke || width != m_strokeWidth)) {
            writeOperator({}, "S");
            open = false;
        }
        setStroke(item->penRgb, item->penWidthMm);
        const RectMm& box = item->box;
        if (item->kind == PageItem::Kind::Line) {
            writeOperator({points(box.x), pdfY(box.y)}, "m");
            writeOperator({points(box.x + box.width), pdfY(box.y + box.height)}, "l");
        } else {
            writeOperator({points(box.x), pdfY(box.y + box.height),
                           points(box.x + box.width) - points(box.x),
                           points(box.y + box.height) - points(box.y)},
                          "re");
        }
        open = true;
    }
    writeOperator({}, "S");
    m_strokes.clear();
}

void HaruPdfRenderer::Document::paintRectangle(const PageItem& item) {
    if (item.filled) {
        strokePending();
        endText();
        const RectMm& box = item.box;
        setFill(item.fillRgb);
        writeOperator({points(box.x), pdfY(box.y + box.height),
                       points(box.x + box.width) - points(box.x),
                       points(box.y + box.height) - points(box.y)},
                      "re f");
    }
    if (item.penWidthMm > 0) {
        strokeLater(item);
    }
}

void HaruPdfRenderer::Document::paintImage(const PageItem& item) {
    if (item.image.isNull()) {
        return;
    }
    strokePending();
    endText();
    HPDF_Image image = imageFor(item.image);
    RectMm target = item.box;
    if (item.keepAspect) {
        const double scale =
            std::min(target.width / item.image.width(), target.height / item.image.height());
        const double width = item.image.width() * scale;
        const double height = item.image.height() * scale;
        target = {target.x + (target.width - width) / 2, target.y + (target.height - height) / 2,
                  width, height};
    }
    HPDF_Page_DrawImage(m_page, image, real(points(target.x)), real(pdfY(target.y + target.height)),
                        real(target.width * kPointsPerMm), real(target.height * kPointsPerMm));
}

void HaruPdfRenderer::Document::addPage(const Page& page) {
    const auto fits = [](double mm) {
        const double pt = mm * kPointsPerMm;
        return pt >= HPDF_MIN_PAGE_SIZE && pt <= HPDF_MAX_PAGE_SIZE;
    };
    if (!fits(page.widthMm) || !fits(page.heightMm)) {
        failPdf(m_fileName, QStringLiteral("a página %1 mede %2 x %3 mm, e um PDF admite de %4 a "
                                           "%5 mm de lado")
                                .arg(page.number)
                                .arg(inWords(page.widthMm), inWords(page.heightMm),
                                     inWords(HPDF_MIN_PAGE_SIZE / kPointsPerMm),
                                     inWords(HPDF_MAX_PAGE_SIZE / kPointsPerMm)));
    }
    m_page = HPDF_AddPage(m_doc);
    check();
    m_pageHeightPt = points(page.heightMm);
    HPDF_Page_SetWidth(m_page, real(page.widthMm * kPointsPerMm));
    HPDF_Page_SetHeight(m_page, real(page.heightMm * kPointsPerMm));
    // Square caps and mitred joins close the corners where table rules meet.
    HPDF_Page_SetLineCap(m_page, HPDF_PROJECTING_SCUARE_END);
    HPDF_Page_SetLineJoin(m_page, HPDF_MITER_JOIN);
    forgetDrawingState();
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Text:
            if (item.awaitsPageCount) {
                leaveRoomForPageCount(item);
            } else {
                paintText(item);
            }
            break;
        case PageItem::Kind::Line:
            strokeLater(item);
            break;
        case PageItem::Kind::Rectangle:
            paintRectangle(item);
            break;
        case PageItem::Kind::Image:
            paintImage(item);
            break;
        }
    }
    strokePending();
    endText();
    m_strokes.clear();
    check();
    compressFinishedContent();
}

void HaruPdfRenderer::Document::forgetDrawingState() {
    m_inText = false;
    m_font = nullptr;
    m_fontSize = 0;
    m_fillKnown = false;
    m_strokeKnown = false;
    m_strokeWidth = -1;
}

void HaruPdfRenderer::Document::leaveRoomForPageCount(const PageItem& item) {
    // A page's content may be several streams, read as one: what came before the text, the
    // text's own (filled in at the end), and what comes after. Everything drawn keeps its
    // order, so what covers the text still covers it.
    strokePending();
    endText();
    check();
    compressFinishedContent();
    HPDF_Dict room = nullptr;
    HPDF_Page_New_Content_Stream(m_page, &room);
    check();
    m_openCounts.push_back({m_page, room, m_pageHeightPt, item});
    HPDF_Page_New_Content_Stream(m_page, nullptr);
    check();
    // The text will change the colour and font between the two.
    forgetDrawingState();
}

void HaruPdfRenderer::Document::fillInPageCount(int count) {
    const QString total = QString::number(count);
    for (OpenPageCount& open : m_openCounts) {
        auto* attr = static_cast<HPDF_PageAttr>(open.page->attr);
        attr->contents = open.room;
        attr->stream = open.room->stream;
        m_page = open.page;
        m_pageHeightPt = open.pageHeightPt;
        forgetDrawingState();
        open.item.text = open.item.text.arg(total);
        open.item.awaitsPageCount = false;
        paintText(open.item);
        endText();
        check();
        compressFinishedContent();
    }
    m_openCounts.clear();
}

void HaruPdfRenderer::Document::compressFinishedContent() {
    // libharu keeps every page's content as written until the document is saved, where it
    // compresses it: a month of R13 would hold some 40 MB of operators. A finished page's
    // content is compressed here instead and marked as such, so only the compressed bytes
    // stay; libharu then writes it as it stands. Should the stream not look as expected, it
    // is left to libharu.
    auto* attr = static_cast<HPDF_PageAttr>(m_page->attr);
    HPDF_Stream stream = attr->stream;
    if (stream == nullptr || stream->type != HPDF_STREAM_MEMORY || attr->contents == nullptr ||
        attr->contents->stream != stream || attr->contents->write_fn != nullptr) {
        return;
    }
    QByteArray content;
    content.reserve(static_cast<qsizetype>(HPDF_Stream_Size(stream)));
    const HPDF_UINT buffers = HPDF_MemStream_GetBufCount(stream);
    for (HPDF_UINT i = 0; i < buffers; ++i) {
        HPDF_UINT length = 0;
        const HPDF_BYTE* data = HPDF_MemStream_GetBufPtr(stream, i, &length);
        if (data == nullptr) {
            return;
        }
        content.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
    }
    if (content.size() != static_cast<qsizetype>(HPDF_Stream_Size(stream))) {
        return;
    }
    HPDF_MemStream_FreeData(stream);
    // With no filter of its own libharu writes no /Filter entry either: the hook that writes
    // a dictionary's extra entries names it.
    attr->contents->filter = HPDF_STREAM_FILTER_NONE;
    attr->contents->write_fn = [](HPDF_Dict, HPDF_Stream out) -> HPDF_STATUS {
        return HPDF_Stream_WriteStr(out, "/Filter /FlateDecode\012");
    };
    // qCompress gives a zlib stream, what /FlateDecode reads, after four bytes of length.
    m_compressing.push_back(
        {m_page, attr->contents, std::async(std::launch::async, [raw = std::move(content)] {
             return qCompress(raw, 6).mid(4);
         })});
    writeCompressedPages(kPagesCompressing);
}

void HaruPdfRenderer::Document::writeCompressedPages(std::size_t stillCompressing) {
    while (m_compressing.size() > stillCompressing) {
        Compressing page = std::move(m_compressing.front());
        m_compressing.pop_front();
        // The compressed operators go to the content file; the page reads them from there
        // when the document is written.
        auto* attr = static_cast<HPDF_PageAttr>(page.page->attr);
        HPDF_Stream inMemory = page.contents->stream;
        HPDF_Stream fromFile = nullptr;
        try {
            fromFile = m_contents.append(inMemory->mmgr, page.packed.get());
        } catch (const std::runtime_error& failure) {
            failPdf(m_fileName, QString::fromUtf8(failure.what()));
        }
        page.contents->stream = fromFile;
        if (attr->stream == inMemory) {
            attr->stream = fromFile;
        }
        HPDF_Stream_Free(inMemory);
        check();
    }
}

HaruPdfRenderer::HaruPdfRenderer(const QString& fileName)
    : m_fileName(fileName)
    , m_file(std::make_unique<QFile>(fileName))
    , m_device(m_file.get()) {
    // Opened here, not at the end, so a bad path fails before any report work.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        failPdf(m_fileName, m_file->errorString());
    }
    m_document = std::make_unique<Document>(m_fileName);
}

HaruPdfRenderer::HaruPdfRenderer(QIODevice& device, const QString& name)
    : m_fileName(name)
    , m_device(&device)
    , m_document(std::make_unique<Document>(name)) {}

HaruPdfRenderer::~HaruPdfRenderer() {
    if (m_finished) {
        return;
    }
    try {
        finish();
    } catch (const std::exception&) {
        // Nobody to tell from a destructor; callers who care call finish() themselves.
    }
}

void HaruPdfRenderer::setTitle(const QString& title) {
    m_document->setInfo(HPDF_INFO_TITLE, title);
}

void HaruPdfRenderer::setCreator(const QString& creator) {
    m_document->setInfo(HPDF_INFO_CREATOR, creator);
}

void HaruPdfRenderer::addPage(Page page) {
    if (m_finished) {
        throw std::logic_error("HaruPdfRenderer::addPage after finish()");
    }
    m_document->addPage(page);
    ++m_pageCount;
}

void HaruPdfRenderer::finish() {
    if (m_finished) {
        return;
    }
    m_finished = true;
    if (m_pageCount == 0) {
        // A report with no pages still yields a PDF that opens: one blank sheet.
        m_document->addBlankPage();
    }
    if (m_document->hasOpenPageCounts()) {
        if (m_knownPageCount < 0) {
            throw std::logic_error("HaruPdfRenderer::finish: pages wait for a count never given");
        }
        m_document->fillInPageCount(m_knownPageCount);
    }
    write();
}

void HaruPdfRenderer::write() {
    QString failure;
    m_document->save([&](const char* data, qint64 size) {
        if (!failure.isEmpty()) {
            return;
        }
        if (!m_device->isWritable()) {
            failure = QStringLiteral("o destino não está aberto para gravação");
        } else if (m_device->write(data, size) != size) {
            failure = deviceFailureReason(*m_device);
        }
    });
    m_document.reset();
    if (m_file) {
        const bool written = m_file->flush() && m_file->error() == QFileDevice::NoError;
        if (!written && failure.isEmpty()) {
            failure = m_file->errorString();
        }
        m_file->close();
    }
    if (!failure.isEmpty()) {
        failPdf(m_fileName, failure);
    }
}

} // namespace platform::report
