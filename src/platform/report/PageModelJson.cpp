#include "PageModelJson.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>
#include <utility>
#include <stdexcept>

namespace platform::report {

namespace {

double mm(double value) {
    return std::round(value * 100.0) / 100.0;
}

QString color(unsigned int rgb) {
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

QString alignName(HAlign align) {
    switch (align) {
    case HAlign::Left:
        return QStringLiteral("left");
    case HAlign::Center:
        return QStringLiteral("center");
    case HAlign::Right:
        return QStringLiteral("right");
    }
    return {};
}

QString alignName(VAlign align) {
    switch (align) {
    case VAlign::Top:
        return QStringLiteral("top");
    case VAlign::Center:
        return QStringLiteral("center");
    case VAlign::Bottom:
        return QStringLiteral("bottom");
    }
    return {};
}

QJsonObject itemToJson(const PageItem& item) {
    QJsonObject json;
    json[QStringLiteral("x")] = mm(item.box.x);
    json[QStringLiteral("y")] = mm(item.box.y);
    json[QStringLiteral("width")] = mm(item.box.width);
    json[QStringLiteral("height")] = mm(item.box.height);
    switch (item.kind) {
    case PageItem::Kind::Text:
        json[QStringLiteral("kind")] = QStringLiteral("text");
        json[QStringLiteral("text")] = item.text;
        json[QStringLiteral("font")] = QJsonObject{
            {QStringLiteral("family"), item.font.family},
            {QStringLiteral("size"), item.font.pointSize},
            {QStringLiteral("bold"), item.font.bold},
            {QStringLiteral("italic"), item.font.italic},
        };
        json[QStringLiteral("align")] = alignName(item.hAlign);
        json[QStringLiteral("valign")] = alignName(item.vAlign);
        json[QStringLiteral("wrap")] = item.wordWrap;
        json[QStringLiteral("color")] = color(item.textRgb);
        break;
    case PageItem::Kind::Line:
        json[QStringLiteral("kind")] = QStringLiteral("line");
        json[QStringLiteral("penWidth")] = mm(item.penWidthMm);
        json[QStringLiteral("color")] = color(item.penRgb);
        break;
    case PageItem::Kind::Rectangle:
        json[QStringLiteral("kind")] = QStringLiteral("rect");
        json[QStringLiteral("penWidth")] = mm(item.penWidthMm);
        json[QStringLiteral("penColor")] = color(item.penRgb);
        json[QStringLiteral("filled")] = item.filled;
        if (item.filled) {
            json[QStringLiteral("fill")] = color(item.fillRgb);
        }
        break;
    case PageItem::Kind::Image:
        json[QStringLiteral("kind")] = QStringLiteral("image");
        json[QStringLiteral("keepAspect")] = item.keepAspect;
        json[QStringLiteral("pixelWidth")] = item.image.width();
        json[QStringLiteral("pixelHeight")] = item.image.height();
        break;
    }
    return json;
}

} // namespace

QJsonObject pageToJson(const Page& page) {
    QJsonArray items;
    for (const PageItem& item : page.items) {
        items.append(itemToJson(item));
    }
    return QJsonObject{
        {QStringLiteral("number"), page.number},
        {QStringLiteral("width"), mm(page.widthMm)},
        {QStringLiteral("height"), mm(page.heightMm)},
        {QStringLiteral("items"), items},
    };
}

QJsonObject pageModelToJson(const std::vector<Page>& pages) {
    QJsonArray array;
    for (const Page& page : pages) {
        array.append(pageToJson(page));
    }
    return QJsonObject{{QStringLiteral("pages"), array}};
}

JsonPageSink::JsonPageSink(QIODevice& device, QJsonObject leading)
    : m_device(device)
    , m_leading(std::move(leading)) {}

QByteArray JsonPageSink::opening() const {
    QByteArray data = QByteArrayLiteral("{");
    for (auto member = m_leading.begin(); member != m_leading.end(); ++member) {
        data += QJsonDocument(QJsonObject{{member.key(), member.value()}})
                    .toJson(QJsonDocument::Compact)
                    .chopped(1)
                    .mid(1);
        data += QByteArrayLiteral(",\n");
    }
    return data + QByteArrayLiteral("\"pages\":[");
}

JsonPageSink::~JsonPageSink() {
    try {
        finish();
    } catch (const std::exception&) {
        // Nobody to tell from a destructor; callers who care call finish() themselves.
    }
}

void JsonPageSink::write(const QByteArray& data) {
    if (m_device.write(data) != data.size()) {
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o modelo de páginas: %1")
                                     .arg(m_device.errorString())
                                     .toStdString());
    }
}

void JsonPageSink::addPage(Page page) {
    if (m_finished) {
        throw std::logic_error("JsonPageSink::addPage after finish()");
    }
    QByteArray data =
        m_pageCount == 0 ? opening() + QByteArrayLiteral("\n") : QByteArrayLiteral(",\n");
    data += QJsonDocument(pageToJson(page)).toJson(QJsonDocument::Compact);
    write(data);
    ++m_pageCount;
}

void JsonPageSink::finish() {
    if (m_finished) {
        return;
    }
    m_finished = true;
    write(m_pageCount == 0 ? opening() + QByteArrayLiteral("]}\n") : QByteArrayLiteral("\n]}\n"));
}

} // namespace platform::report
