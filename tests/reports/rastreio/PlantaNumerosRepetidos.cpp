#include "PlantaNumerosRepetidos.h"

#include "PlantaRastreio.h"

namespace testesrastreio {

void criaPlantaNumerosRepetidos(testsupport::TempDatabase& db) {
    criaPlantaRastreio(db);
    QStringList sql{
        "INSERT INTO KORVA_PEC.DIA (ID_DIA, NUMERO_DIA) VALUES (17, '105000000000002')",
        "INSERT INTO KORVA_PEC.DIA (ID_DIA, NUMERO_DIA) VALUES (18, '105000000000002')",
    };
    const struct {
        int id, empresa;
        const char* abate;
        int sequencia;
        const char* dia;
        const char* brinco;
    } animais[] = {{17, 1, "11/12/2026", 4, "17", "NULL"},
                   {18, 2, "10/12/2026", 2, "18", "NULL"},
                   {19, 1, "11/12/2026", 5, "NULL", "'11111111'"}};
    for (const auto& a : animais) {
        sql << QStringLiteral("INSERT INTO KORVA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, "
                              "ID_IDADE, PESO) VALUES (%1, 1, %2)")
                   .arg(a.id)
                   .arg(240 + a.id)
            << QStringLiteral("INSERT INTO KORVA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, "
                              "CODIGO_EMPRESA, DATA_ABATE, SEQUENCIA_ABATE, ID_LOTE_ABATE, "
                              "ID_CARCACA_PESAGEM, ID_QUALIDADE, ID_DIA, NUMERO_BRINCO) VALUES "
                              "(%1, %2, TO_DATE('%3', 'DD/MM/YYYY'), %4, 2, %1, 1, %5, %6)")
                   .arg(a.id)
                   .arg(a.empresa)
                   .arg(QLatin1String(a.abate))
                   .arg(a.sequencia)
                   .arg(QLatin1String(a.dia), QLatin1String(a.brinco));
    }
    db.exec(sql);
}

} // namespace testesrastreio
