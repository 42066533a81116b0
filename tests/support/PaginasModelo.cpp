#include "PaginasModelo.h"

#include <cmath>

namespace testsupport {

using platform::report::Page;
using platform::report::PageItem;

std::vector<const PageItem*> textosIguais(const std::vector<Page>& paginas, const QString& texto) {
    std::vector<const PageItem*> achados;
    for (const Page& pagina : paginas) {
        for (const PageItem& item : pagina.items) {
            if (item.kind == PageItem::Kind::Text && item.text == texto) {
                achados.push_back(&item);
            }
        }
    }
    return achados;
}

const PageItem* textoQueComeca(const Page& pagina, const QString& inicio) {
    for (const PageItem& item : pagina.items) {
        if (item.kind == PageItem::Kind::Text && item.text.startsWith(inicio)) {
            return &item;
        }
    }
    return nullptr;
}

const PageItem* textoAoLadoDe(const Page& pagina, const QString& rotulo) {
    const PageItem* legenda = nullptr;
    for (const PageItem& item : pagina.items) {
        if (item.kind == PageItem::Kind::Text && item.text == rotulo) {
            legenda = &item;
            break;
        }
    }
    if (legenda == nullptr) {
        return nullptr;
    }
    const PageItem* maisPerto = nullptr;
    for (const PageItem& item : pagina.items) {
        const bool mesmaLinha = std::abs(item.box.y - legenda->box.y) < 0.5;
        if (item.kind == PageItem::Kind::Text && &item != legenda && mesmaLinha &&
            item.box.x > legenda->box.x &&
            (maisPerto == nullptr || item.box.x < maisPerto->box.x)) {
            maisPerto = &item;
        }
    }
    return maisPerto;
}

} // namespace testsupport
