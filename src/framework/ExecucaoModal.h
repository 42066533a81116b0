#pragma once

#include <functional>

class QWidget;

// Shows a window modally and returns when it closes. Tests put their own runner in place,
// so that a modal window does not wait for a user.
namespace ExecucaoModal {

using Executor = std::function<void(QWidget* janela)>;

void executa(QWidget* janela);
// An empty executor brings the real modal loop back.
void substitui(Executor executor);

} // namespace ExecucaoModal
