#include "PaginasModelo.h"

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

} // namespace testsupport
