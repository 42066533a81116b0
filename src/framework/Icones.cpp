#include "Icones.h"

#include <QPainter>
#include <QPixmap>
#include <functional>

namespace Icones {

namespace {

constexpr int kTamanho = 32;

QIcon desenhado(const std::function<void(QPainter&)>& desenho) {
    QPixmap figura(kTamanho, kTamanho);
    figura.fill(Qt::transparent);
    QPainter pintor(&figura);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(QColor(0x30, 0x30, 0x50), 1.6));
    desenho(pintor);
    return QIcon(figura);
}

QIcon doTema(const char* nome, const std::function<void(QPainter&)>& desenho) {
    const QIcon tema = QIcon::fromTheme(QString::fromLatin1(nome));
    return tema.isNull() ? desenhado(desenho) : tema;
}

} // namespace

QIcon imprimir() {
    return doTema("document-print", [](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 3, 14, 10)); // the sheet going in
        p.setBrush(QColor(0x9a, 0xa4, 0xb8));
        p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2); // the body
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, 19, 16, 10)); // the printed sheet
        p.drawLine(QLineF(11, 23, 21, 23));
        p.drawLine(QLineF(11, 26, 19, 26));
    });
}

QIcon visualizar() {
    return doTema("document-print-preview", [](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 3, 18, 24)); // a page
        p.drawLine(QLineF(8, 9, 18, 9));
        p.drawLine(QLineF(8, 13, 16, 13));
        p.setBrush(QColor(0xd8, 0xe8, 0xff));
        p.drawEllipse(QPointF(20, 19), 6, 6); // the lens
        p.setPen(QPen(QColor(0x30, 0x30, 0x50), 3));
        p.drawLine(QLineF(24.5, 23.5, 29, 28));
    });
}

QIcon sair() {
    return doTema("application-exit", [](QPainter& p) {
        p.setBrush(QColor(0xc8, 0x96, 0x5a));
        p.drawRect(QRectF(6, 3, 14, 26)); // the door
        p.setBrush(Qt::NoBrush);
        p.drawLine(QLineF(17, 16, 29, 16)); // the way out
        p.drawLine(QLineF(25, 12, 29, 16));
        p.drawLine(QLineF(25, 20, 29, 16));
    });
}

} // namespace Icones
