#!/usr/bin/python3
"""R13 written the way a plant would write it in Python: ReportLab's platypus over the rows of
`korva-relatorios r13 --csv` (cds_Relatorio.csv).

One table per production order with its captions repeated on every page it crosses, a
"Total OP" row under each order, a "Total Data" row under each entry date, "Total Geral" at
the end, "Conforme Para" as a wrapped paragraph, and "Pág. N de M" by the usual two-pass
canvas (every page kept until the count is known). Liberation Sans is embedded as the report
engine embeds it.

Usage: r13_reportlab.py cds_Relatorio.csv saida.pdf
Prints the seconds taken, the pages and the peak memory on one line.
"""

import csv
import resource
import sys
import time

from reportlab.lib import colors
from reportlab.lib.enums import TA_CENTER
from reportlab.lib.pagesizes import A4
from reportlab.lib.styles import ParagraphStyle
from reportlab.lib.units import mm
from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.pdfgen import canvas
from reportlab.platypus import Paragraph, SimpleDocTemplate, Table, TableStyle

FONTES = "/usr/share/fonts/truetype/liberation/"
pdfmetrics.registerFont(TTFont("Sans", FONTES + "LiberationSans-Regular.ttf"))
pdfmetrics.registerFont(TTFont("Sans-Bold", FONTES + "LiberationSans-Bold.ttf"))

MARGEM = 6.35 * mm
LARGURA = 197.3 * mm
CINZA_BARRA = colors.HexColor("#EFEFEF")

# Caption, field and width (mm) of the detail's columns, in print order.
COLUNAS = [
    ("Câmara", "CAMARA", 13.76),
    ("Lote", "LOTE", 9.26),
    ("Seq.", "SEQUENCIA_ABATE", 8.99),
    ("Banda", "BANDA", 10.85),
    ("SISBOV", "NUMERO_DIA", 33.34),
    ("Peso (kg)", "PESO", 21.70),
    ("SIF", "CODIGO_SIF", 8.46),
    ("Horário da\nDesossa", "HORARIO_DESOSSA", 21.17),
    ("Habilitação", "DESTINO", 18.52),
    ("Conforme Para", "STATUS", 51.25),
]
LARGURAS = [largura * mm for _, _, largura in COLUNAS]

ESTILO_CONFORME = ParagraphStyle("conforme", fontName="Sans", fontSize=8, leading=9,
                                 alignment=TA_CENTER)
ESTILO_TABELA = TableStyle([
    ("FONT", (0, 0), (-1, 0), "Sans-Bold", 9),
    ("FONT", (0, 1), (-1, -1), "Sans", 8),
    ("BACKGROUND", (0, 0), (-1, 0), CINZA_BARRA),
    ("BOX", (0, 0), (-1, -1), 0.5, colors.black),
    ("INNERGRID", (0, 0), (-1, 0), 0.5, colors.black),
    ("LINEBEFORE", (1, 1), (-1, -1), 0.5, colors.black),
    ("ALIGN", (0, 0), (-1, -1), "CENTER"),
    ("ALIGN", (0, 1), (2, -1), "RIGHT"),
    ("ALIGN", (5, 1), (5, -1), "RIGHT"),
    ("VALIGN", (0, 0), (-1, -1), "MIDDLE"),
    ("TOPPADDING", (0, 1), (-1, -1), 0),
    ("BOTTOMPADDING", (0, 1), (-1, -1), 1),
    ("FONT", (0, -1), (-1, -1), "Sans-Bold", 9),
    ("LINEABOVE", (0, -1), (-1, -1), 0.5, colors.black),
    ("SPAN", (0, -1), (1, -1)),
    ("SPAN", (3, -1), (4, -1)),
    ("ALIGN", (3, -1), (4, -1), "LEFT"),
    ("ALIGN", (6, -1), (6, -1), "LEFT"),
])
ESTILO_TOTAL = TableStyle([
    ("FONT", (0, 0), (-1, -1), "Sans-Bold", 9),
    ("BOX", (0, 0), (-1, -1), 0.5, colors.black),
    ("ALIGN", (0, 0), (0, 0), "RIGHT"),
    ("ALIGN", (1, 0), (1, 0), "RIGHT"),
    ("ALIGN", (3, 0), (3, 0), "RIGHT"),
])
ESTILO_BARRA = TableStyle([
    ("FONT", (0, 0), (-1, -1), "Sans-Bold", 8),
    ("BACKGROUND", (0, 0), (-1, -1), CINZA_BARRA),
    ("BOX", (0, 0), (-1, -1), 0.5, colors.black),
])


def peso(texto):
    """ "1234.5" as "1.234,500"."""
    return f"{float(texto or 0):,.3f}".replace(",", "_").replace(".", ",").replace("_", ".")


def data(texto):
    """ "2026-12-01 00:00:00" as "01/12/2026"."""
    return f"{texto[8:10]}/{texto[5:7]}/{texto[0:4]}" if texto else ""


def linha_total(rotulo, pecas, soma):
    tabela = Table([[rotulo, str(pecas), "Peças", peso(soma), "kg"]],
                   colWidths=[23.5 * mm, 18 * mm, 34 * mm, 21 * mm, LARGURA - 96.5 * mm])
    tabela.setStyle(ESTILO_TOTAL)
    return tabela


def tabela_da_ordem(linhas):
    primeira = linhas[0]
    barra = Table([[f"OP: {primeira['OP_DESCRICAO']}", f"Data: {data(primeira['DATA_ENTRADA'])}",
                    f"Linha: {primeira['LINHA_PRODUCAO_OP']}"]],
                  colWidths=[112 * mm, 24 * mm, LARGURA - 136 * mm])
    barra.setStyle(ESTILO_BARRA)
    dados = [[titulo for titulo, _, _ in COLUNAS]]
    soma = 0.0
    for linha in linhas:
        celulas = []
        for _, campo, _ in COLUNAS:
            valor = linha[campo]
            if campo == "PESO":
                soma += float(valor or 0)
                valor = peso(valor)
            elif campo == "STATUS":
                valor = Paragraph(valor, ESTILO_CONFORME)
            celulas.append(valor)
        dados.append(celulas)
    dados.append(["Total OP", "", str(len(linhas)), "Peças", "", peso(soma), "kg", "", "", ""])
    tabela = Table(dados, colWidths=LARGURAS, repeatRows=1)
    tabela.setStyle(ESTILO_TABELA)
    return [barra, tabela], len(linhas), soma


class CanvasNumerado(canvas.Canvas):
    """Keeps every page until the document ends, then writes "Pág. N de M" on each."""

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self._paginas = []

    def showPage(self):
        self._paginas.append(dict(self.__dict__))
        self._startPage()

    def save(self):
        total = len(self._paginas)
        for estado in self._paginas:
            self.__dict__.update(estado)
            self.setFont("Sans", 8)
            self.drawRightString(MARGEM + LARGURA, MARGEM,
                                 f"Pág. {self._pageNumber} de {total}")
            super().showPage()
        super().save()


def main():
    entrada, saida = sys.argv[1], sys.argv[2]
    inicio = time.perf_counter()
    with open(entrada, newline="", encoding="utf-8") as arquivo:
        linhas = list(csv.DictReader(arquivo))

    historia = []
    total_pecas, total_peso = 0, 0.0
    i = 0
    while i < len(linhas):
        dia = linhas[i]["DATA_ENTRADA"]
        pecas_dia, peso_dia = 0, 0.0
        while i < len(linhas) and linhas[i]["DATA_ENTRADA"] == dia:
            chave = (linhas[i]["OP_DESCRICAO"], linhas[i]["OP"])
            fim = i
            while (fim < len(linhas) and linhas[fim]["DATA_ENTRADA"] == dia
                   and (linhas[fim]["OP_DESCRICAO"], linhas[fim]["OP"]) == chave):
                fim += 1
            fluxo, pecas, soma = tabela_da_ordem(linhas[i:fim])
            historia.extend(fluxo)
            pecas_dia += pecas
            peso_dia += soma
            i = fim
        historia.append(linha_total("Total Data", pecas_dia, peso_dia))
        total_pecas += pecas_dia
        total_peso += peso_dia
    historia.append(linha_total("Total Geral", total_pecas, total_peso))

    linha_producao = linhas[0]["LINHA_PRODUCAO"] if linhas else ""

    def cabecalho(tela, documento):
        tela.saveState()
        tela.setFont("Sans-Bold", 12)
        tela.drawCentredString(A4[0] / 2, A4[1] - MARGEM - 12 * mm,
                               "Mapeamento de Quartos Desossados")
        tela.setFont("Sans", 8)
        tela.drawString(MARGEM, A4[1] - MARGEM - 20 * mm, f"Linha Produção: {linha_producao}")
        tela.drawRightString(MARGEM + LARGURA, A4[1] - MARGEM - 20 * mm, "R13")
        tela.rect(MARGEM, A4[1] - MARGEM - 22 * mm, LARGURA, 6 * mm)
        tela.restoreState()

    documento = SimpleDocTemplate(saida, pagesize=A4, leftMargin=MARGEM, rightMargin=MARGEM,
                                  topMargin=MARGEM + 24 * mm, bottomMargin=MARGEM + 6 * mm,
                                  title="Report")
    documento.build(historia, onFirstPage=cabecalho, onLaterPages=cabecalho,
                    canvasmaker=CanvasNumerado)
    segundos = time.perf_counter() - inicio
    pico = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0
    print(f"{segundos:.2f} s, {documento.page} páginas, {len(linhas)} linhas, "
          f"memória de pico {pico:.1f} MB")


if __name__ == "__main__":
    main()
