-- The product database on the PostgreSQL server: the same tables, keys and indexes as the
-- embedded file (sqlite.sql), in the seven schemas of the product family, with the
-- routines in PL/pgSQL following the same rules as the embedded engine's (documented in
-- SqliteProductRoutines.h), the key lists private to each server session, and the role
-- KORVA_USER. Oracle's built-ins come from orafce, on the search path before pg_catalog.
--
-- Run once on an empty database, by its owner with the right to create extensions.

CREATE EXTENSION IF NOT EXISTS orafce;

CREATE SCHEMA korva;
CREATE SCHEMA korva_pec;
CREATE SCHEMA korva_pcp;
CREATE SCHEMA korva_mat;
CREATE SCHEMA korva_fis;
CREATE SCHEMA korva_ven;
CREATE SCHEMA korva_fin;

-- Unqualified names (the demo loader's) find the product's tables; orafce's functions come
-- before the server's own so that TRUNC, TO_CHAR, SUBSTR... behave as Oracle's.
DO $$
BEGIN
    EXECUTE format('ALTER DATABASE %I SET search_path = korva, korva_pec, korva_pcp, korva_mat, '
                   'korva_fis, korva_ven, korva_fin, oracle, pg_catalog, public', current_database());
END
$$;
SET search_path = korva, korva_pec, korva_pcp, korva_mat, korva_fis, korva_ven, korva_fin, oracle,
    pg_catalog, public;

--------------------------------------------------------------------------------------------
-- KORVA: product family settings, users and key lists
--------------------------------------------------------------------------------------------

-- One row of settings of the product family.
CREATE TABLE korva.config_korva (
    ID                  NUMERIC(1) NOT NULL PRIMARY KEY CHECK (ID = 1), -- added
    GERAR_ESTOQUE_ABATE VARCHAR(1)
);

-- Companies each database user may see.
CREATE TABLE korva.usuario_empresa (
    USUARIO        VARCHAR(30) NOT NULL, -- added
    CODIGO_EMPRESA NUMERIC(4) NOT NULL, -- added
    PRIMARY KEY (USUARIO, CODIGO_EMPRESA)
);
CREATE INDEX IX_USUARIO_EMPRESA_EMPRESA ON korva.usuario_empresa (CODIGO_EMPRESA);


--------------------------------------------------------------------------------------------
-- KORVA_FIS: companies and countries
--------------------------------------------------------------------------------------------

CREATE TABLE korva_fis.empresa (
    CODIGO_EMPRESA NUMERIC(4) NOT NULL PRIMARY KEY,
    RAZAO_SOCIAL   VARCHAR(60), -- added
    SIF            NUMERIC(5),
    CIDADE         VARCHAR(60),
    UF             VARCHAR(2),
    LOGOTIPO       BYTEA -- Windows bitmap printed in report headers
);
-- Received items find the company of their SIF.
CREATE INDEX IX_EMPRESA_SIF ON korva_fis.empresa (SIF);

CREATE TABLE korva_fis.pais (
    ID_PAIS   NUMERIC(4) NOT NULL PRIMARY KEY,
    DESCRICAO VARCHAR(60)
);

--------------------------------------------------------------------------------------------
-- KORVA_FIN: customers
--------------------------------------------------------------------------------------------

CREATE TABLE korva_fin.cliente (
    CODIGO_CLIENTE NUMERIC(8) NOT NULL PRIMARY KEY,
    RAZAO_SOCIAL   VARCHAR(60)
);

--------------------------------------------------------------------------------------------
-- KORVA_MAT: materials, cold rooms and storage addresses
--------------------------------------------------------------------------------------------

CREATE TABLE korva_mat.material (
    CODIGO_MATERIAL NUMERIC(8) NOT NULL PRIMARY KEY,
    DESCRICAO       VARCHAR(60) -- added
);

-- TIPO_CAMARA 'S' marks a sequestration chamber.
CREATE TABLE korva_mat.camara (
    ID_CAMARA     NUMERIC(10) NOT NULL PRIMARY KEY,
    CODIGO_CAMARA NUMERIC(6),
    NUMERO_CAMARA NUMERIC(4),
    DESCRICAO     VARCHAR(60),
    TIPO_CAMARA   VARCHAR(1)
);

CREATE TABLE korva_mat.endereco_almoxarifado (
    ID_ENDERECO_ALMOXARIFADO NUMERIC(10) NOT NULL PRIMARY KEY,
    ID_CAMARA                NUMERIC(10),
    DESCRICAO                VARCHAR(40) -- added
);
CREATE INDEX IX_ENDERECO_ALMOXARIFADO_CAMARA ON korva_mat.endereco_almoxarifado (ID_CAMARA);

--------------------------------------------------------------------------------------------
-- KORVA_PCP: production planning, entry lots and quartering
--------------------------------------------------------------------------------------------

-- Yield families; REFERENCIA_RASTREABILIDADE is the piece type (1 hindquarter, 2 ponta de
-- agulha, 3 forequarter).
CREATE TABLE korva_pcp.familia (
    ID_FAMILIA                 NUMERIC(10) NOT NULL PRIMARY KEY,
    CODIGO_FAMILIA             NUMERIC(6),
    DESCRICAO                  VARCHAR(60),
    REFERENCIA_RASTREABILIDADE NUMERIC(1),
    ATIVO                      NUMERIC(1) DEFAULT 1
);
CREATE UNIQUE INDEX UX_FAMILIA_CODIGO ON korva_pcp.familia (CODIGO_FAMILIA);

-- Raw materials of each family.
CREATE TABLE korva_pcp.familia_materia_prima (
    ID_FAMILIA      NUMERIC(10) NOT NULL,
    CODIGO_MATERIAL NUMERIC(8) NOT NULL,
    PRIMARY KEY (ID_FAMILIA, CODIGO_MATERIAL)
);
CREATE INDEX IX_FAMILIA_MATERIA_PRIMA_MATERIAL ON korva_pcp.familia_materia_prima (CODIGO_MATERIAL);

CREATE TABLE korva_pcp.grupo (
    ID_GRUPO   NUMERIC(10) NOT NULL PRIMARY KEY,
    ID_FAMILIA NUMERIC(10),
    DESCRICAO  VARCHAR(60) -- added
);
CREATE INDEX IX_GRUPO_FAMILIA ON korva_pcp.grupo (ID_FAMILIA);

-- Groups each raw product belongs to.
CREATE TABLE korva_pcp.grupo_materia_prima (
    ID_GRUPO           NUMERIC(10) NOT NULL,
    SEQUENCIAL_PRODUTO NUMERIC(10) NOT NULL,
    PRIMARY KEY (ID_GRUPO, SEQUENCIAL_PRODUTO)
);
CREATE INDEX IX_GRUPO_MATERIA_PRIMA_PRODUTO ON korva_pcp.grupo_materia_prima (SEQUENCIAL_PRODUTO);

-- TIPO_PROCESSO 'M' slaughter, 'D' deboning.
CREATE TABLE korva_pcp.linha_producao (
    ID_LINHA_PRODUCAO NUMERIC(10) NOT NULL PRIMARY KEY,
    CODIGO_EMPRESA    NUMERIC(4),
    DESCRICAO         VARCHAR(60),
    TIPO_PROCESSO     VARCHAR(1),
    SIF               NUMERIC(5),
    LOCAL_PRODUCAO    VARCHAR(60),
    ATIVA             NUMERIC(1) DEFAULT 1
);
CREATE INDEX IX_LINHA_PRODUCAO_EMPRESA ON korva_pcp.linha_producao (CODIGO_EMPRESA);

-- Production orders ("OP" on the reports). ORIGEM 'P' marks those planned by production.
CREATE TABLE korva_pcp.tabela_pcp (
    ID_TABELA_PCP     NUMERIC(10) NOT NULL PRIMARY KEY,
    DESCRICAO         VARCHAR(60),
    ID_LINHA_PRODUCAO NUMERIC(10),
    ID_FAMILIA        NUMERIC(10),
    ORIGEM            VARCHAR(1),
    DATA_ABERTURA     TIMESTAMP(0),
    DATA_PROGRAMACAO  TIMESTAMP(0)
);
CREATE INDEX IX_TABELA_PCP_LINHA ON korva_pcp.tabela_pcp (ID_LINHA_PRODUCAO);
CREATE INDEX IX_TABELA_PCP_FAMILIA ON korva_pcp.tabela_pcp (ID_FAMILIA);
CREATE INDEX IX_TABELA_PCP_PROGRAMACAO ON korva_pcp.tabela_pcp (DATA_PROGRAMACAO);

-- The products an order plans, with the traceability it stamps on them.
CREATE TABLE korva_pcp.item_tabela_pcp (
    ID_ITEM_TABELA_PCP NUMERIC(10) NOT NULL PRIMARY KEY,
    ID_TABELA_PCP      NUMERIC(10),
    SEQUENCIAL_PRODUTO NUMERIC(10),
    ID_ORDEM_VENDA     NUMERIC(10),
    CODIGO_EMPRESA     NUMERIC(4),
    DATA_PRODUCAO      TIMESTAMP(0),
    DATA_ABATE         TIMESTAMP(0),
    RASTREABILIDADE    VARCHAR(40)
);
CREATE INDEX IX_ITEM_TABELA_PCP_TABELA ON korva_pcp.item_tabela_pcp (ID_TABELA_PCP);
CREATE INDEX IX_ITEM_TABELA_PCP_PRODUTO ON korva_pcp.item_tabela_pcp (SEQUENCIAL_PRODUTO);
CREATE INDEX IX_ITEM_TABELA_PCP_ORDEM_VENDA ON korva_pcp.item_tabela_pcp (ID_ORDEM_VENDA);
CREATE INDEX IX_ITEM_TABELA_PCP_EMPRESA ON korva_pcp.item_tabela_pcp (CODIGO_EMPRESA);

CREATE TABLE korva_pcp.procedencia (
    ID_PROCEDENCIA NUMERIC(10) NOT NULL PRIMARY KEY,
    DESCRICAO      VARCHAR(60)
);

-- A run of an order on the deboning floor.
CREATE TABLE korva_pcp.ordem_producao (
    ID_ORDEM_PRODUCAO  NUMERIC(10) NOT NULL PRIMARY KEY,
    ID_TABELA_PCP      NUMERIC(10),
    ID_PROCEDENCIA     NUMERIC(10),
    DATA               TIMESTAMP(0),
    NUMERO_CERTIFICADO VARCHAR(20),
    SIF                NUMERIC(5)
);
CREATE INDEX IX_ORDEM_PRODUCAO_TABELA ON korva_pcp.ordem_producao (ID_TABELA_PCP);
CREATE INDEX IX_ORDEM_PRODUCAO_PROCEDENCIA ON korva_pcp.ordem_producao (ID_PROCEDENCIA);
CREATE INDEX IX_ORDEM_PRODUCAO_DATA ON korva_pcp.ordem_producao (DATA);

-- Entry lots: a box produced (or a quarter, or a received item) entering stock. Lots of one
-- physical box share NUMERO_CAIXA; PROCEDENCIA is the habilitation the lot was assigned.
CREATE TABLE korva_pcp.lote_entrada (
    ID_LOTE_ENTRADA          NUMERIC(10) NOT NULL PRIMARY KEY,
    ID_TABELA_PCP            NUMERIC(10),
    ID_ITEM_TABELA_PCP       NUMERIC(10),
    ID_LINHA_PRODUCAO        NUMERIC(10),
    SEQUENCIAL_PRODUTO       NUMERIC(10),
    NUMERO_CAIXA             NUMERIC(12),
    DATA_PRODUCAO            TIMESTAMP(0),
    DATA_ABATE               TIMESTAMP(0),
    QUANTIDADE               NUMERIC(10,2),
    PESO                     NUMERIC(12,3),
    CODIGO_SIF               NUMERIC(5),
    PROCEDENCIA              NUMERIC(10),
    ESPECIE_MOVIMENTO        VARCHAR(3),
    ID_ENDERECO_ALMOXARIFADO NUMERIC(10),
    ID_ITEM_RECEPCAO_PRODUTO NUMERIC(10),
    ID_ITEM_PEDIDO_LOTE      NUMERIC(10),
    ID_ITEM_LOTE_DEVOLUCAO   NUMERIC(10) -- a sales return's item; returns live outside this file
);
-- An order's lots of one production date.
CREATE INDEX IX_LOTE_ENTRADA_TABELA_PRODUCAO ON korva_pcp.lote_entrada (ID_TABELA_PCP, DATA_PRODUCAO);
CREATE INDEX IX_LOTE_ENTRADA_ITEM_TABELA ON korva_pcp.lote_entrada (ID_ITEM_TABELA_PCP);
CREATE INDEX IX_LOTE_ENTRADA_LINHA ON korva_pcp.lote_entrada (ID_LINHA_PRODUCAO);
CREATE INDEX IX_LOTE_ENTRADA_PRODUTO ON korva_pcp.lote_entrada (SEQUENCIAL_PRODUTO);
CREATE INDEX IX_LOTE_ENTRADA_CAIXA ON korva_pcp.lote_entrada (NUMERO_CAIXA);
CREATE INDEX IX_LOTE_ENTRADA_PRODUCAO ON korva_pcp.lote_entrada (DATA_PRODUCAO);
CREATE INDEX IX_LOTE_ENTRADA_ABATE ON korva_pcp.lote_entrada (DATA_ABATE);
CREATE INDEX IX_LOTE_ENTRADA_PROCEDENCIA ON korva_pcp.lote_entrada (PROCEDENCIA);
CREATE INDEX IX_LOTE_ENTRADA_ENDERECO ON korva_pcp.lote_entrada (ID_ENDERECO_ALMOXARIFADO);
-- Received lots only, with what the reports read of them: the inputs of an order join the
-- received traced items as a whole set, and this keeps that set to the few bought lots
-- instead of a pass over every lot for each order.
CREATE INDEX IX_LOTE_ENTRADA_ITEM_RECEPCAO ON korva_pcp.lote_entrada (ID_ITEM_RECEPCAO_PRODUTO, ID_LOTE_ENTRADA, DATA_ABATE)
    WHERE ID_ITEM_RECEPCAO_PRODUTO IS NOT NULL;
CREATE INDEX IX_LOTE_ENTRADA_ITEM_PEDIDO_LOTE ON korva_pcp.lote_entrada (ID_ITEM_PEDIDO_LOTE);
-- A box number's shipments and returns: a box's fate is looked up by its number once per box
-- a trace reaches, and these answer from the index alone, without reading the lots in stock
-- that share the number (the returned lot's address says where a returned box stands).
CREATE INDEX IX_LOTE_ENTRADA_CAIXA_EXPEDIDA ON korva_pcp.lote_entrada (NUMERO_CAIXA)
    WHERE ID_ITEM_PEDIDO_LOTE IS NOT NULL;
CREATE INDEX IX_LOTE_ENTRADA_CAIXA_DEVOLVIDA ON korva_pcp.lote_entrada (NUMERO_CAIXA, ID_ENDERECO_ALMOXARIFADO)
    WHERE ID_ITEM_LOTE_DEVOLUCAO IS NOT NULL;

-- One carcass side cut into quarters, tied to the entry lot of each quarter. FORMA_PESAGEM
-- 'P' marks lots weighed by piece.
CREATE TABLE korva_pcp.quarteio (
    ID_QUARTEIO              NUMERIC(10) NOT NULL PRIMARY KEY,
    ID_REGISTRO_ABATE        NUMERIC(10),
    ID_LOTE_ENTRADA          NUMERIC(10),
    BANDA                    NUMERIC(1),
    FORMA_PESAGEM            VARCHAR(1),
    ID_ENDERECO_ALMOXARIFADO NUMERIC(10)
);
CREATE INDEX IX_QUARTEIO_REGISTRO_LOTE ON korva_pcp.quarteio (ID_REGISTRO_ABATE, ID_LOTE_ENTRADA);
CREATE INDEX IX_QUARTEIO_LOTE ON korva_pcp.quarteio (ID_LOTE_ENTRADA);
CREATE INDEX IX_QUARTEIO_ENDERECO ON korva_pcp.quarteio (ID_ENDERECO_ALMOXARIFADO);

-- The slaughter traceability of an animal received from another plant.
CREATE TABLE korva_pcp.recepcao_item_rastreado (
    ID_RECEPCAO_ITEM_RASTREADO   NUMERIC(10) NOT NULL PRIMARY KEY,
    ID_RECEPCAO_PRODUTO          NUMERIC(10),
    SIF                          NUMERIC(5),
    SEQUENCIA_ABATE              NUMERIC(6),
    SEQUENCIA_LOTE_TRANSFERENCIA NUMERIC(6),
    DIA                          VARCHAR(20),
    MATURACAO_SANITARIA          NUMERIC(1)
);
CREATE INDEX IX_RECEPCAO_ITEM_RASTREADO_RECEPCAO ON korva_pcp.recepcao_item_rastreado (ID_RECEPCAO_PRODUTO);

--------------------------------------------------------------------------------------------
-- KORVA_PEC: slaughter, habilitations and deboning weighings
--------------------------------------------------------------------------------------------

-- Habilitations: the markets a carcass side is fit for. TIPO_DESTINO 'D' for those offered
-- as destinations, 'P' for the lot-origin ones.
CREATE TABLE korva_pec.destino_abate (
    ID_DESTINO_ABATE              NUMERIC(10) NOT NULL PRIMARY KEY,
    SIGLA                         VARCHAR(5),
    DESCRICAO                     VARCHAR(80),
    CLASSIFICACAO_RASTREABILIDADE VARCHAR(5),
    CLASSIFICADO_ABATE            NUMERIC(1) DEFAULT 0,
    TIPO_DESTINO                  VARCHAR(1),
    MERCADO_INTERNO               NUMERIC(1),
    PRIORIDADE                    NUMERIC(4),
    ATIVO                         NUMERIC(1) DEFAULT 1
);
CREATE INDEX IX_DESTINO_ABATE_SIGLA ON korva_pec.destino_abate (SIGLA);

-- Markets a habilitation conforms to, listed after each quarter.
CREATE TABLE korva_pec.mercado (
    ID_MERCADO NUMERIC(4) NOT NULL PRIMARY KEY, -- added
    SIGLA      VARCHAR(10), -- added
    DESCRICAO  VARCHAR(60), -- added
    ORDEM      NUMERIC(4) -- added
);

CREATE TABLE korva_pec.destino_abate_mercado (
    ID_DESTINO_ABATE NUMERIC(10) NOT NULL, -- added
    ID_MERCADO       NUMERIC(4) NOT NULL, -- added
    PRIMARY KEY (ID_DESTINO_ABATE, ID_MERCADO)
);
CREATE INDEX IX_DESTINO_ABATE_MERCADO_MERCADO ON korva_pec.destino_abate_mercado (ID_MERCADO);

-- Report settings per company.
CREATE TABLE korva_pec.parametros (
    CODIGO_EMPRESA                 NUMERIC(4) NOT NULL PRIMARY KEY,
    DATA_EMISSAO_RELATORIO         NUMERIC(1) DEFAULT 0,
    UTILIZA_DESCLASSIFICACAO_BANDA NUMERIC(1) DEFAULT 0
);

CREATE TABLE korva_pec.lote_abate (
    ID_LOTE_ABATE    NUMERIC(10) NOT NULL PRIMARY KEY,
    SEQUENCIA        NUMERIC(6),
    DATA_ABATE       TIMESTAMP(0), -- added
    ID_DESTINO_ABATE NUMERIC(10)
);
CREATE INDEX IX_LOTE_ABATE_DESTINO ON korva_pec.lote_abate (ID_DESTINO_ABATE);

-- Age classes in months.
CREATE TABLE korva_pec.idade (
    ID_IDADE     NUMERIC(10) NOT NULL PRIMARY KEY,
    DESCRICAO    VARCHAR(40), -- added
    MESES_INICIO NUMERIC(3),
    MESES_FIM    NUMERIC(3)
);

CREATE TABLE korva_pec.carcaca_pesagem (
    ID_CARCACA_PESAGEM NUMERIC(10) NOT NULL PRIMARY KEY,
    ID_IDADE           NUMERIC(10),
    PESO               NUMERIC(12,3) -- added
);
CREATE INDEX IX_CARCACA_PESAGEM_IDADE ON korva_pec.carcaca_pesagem (ID_IDADE);

CREATE TABLE korva_pec.qualidade_carcaca (
    ID_QUALIDADE_CARCACA NUMERIC(10) NOT NULL PRIMARY KEY,
    DESCRICAO            VARCHAR(60)
);

-- The animal identification document (DIA).
CREATE TABLE korva_pec.dia (
    ID_DIA     NUMERIC(10) NOT NULL PRIMARY KEY,
    NUMERO_DIA VARCHAR(20)
);

-- One slaughtered animal. The _B columns hold side B where the company keeps the sides
-- apart; PROCEDENCIA_FINAL is a side's final habilitation.
CREATE TABLE korva_pec.registro_abate (
    ID_REGISTRO_ABATE          NUMERIC(10) NOT NULL PRIMARY KEY,
    CODIGO_EMPRESA             NUMERIC(4),
    DATA_ABATE                 TIMESTAMP(0),
    SEQUENCIA_ABATE            NUMERIC(6),
    ID_LOTE_ABATE              NUMERIC(10),
    ID_CARCACA_PESAGEM         NUMERIC(10),
    ID_QUALIDADE               NUMERIC(10),
    ID_DIA                     NUMERIC(10),
    NUMERO_BRINCO              VARCHAR(20),
    ID_ENDERECO_ALMOXARIFADO   NUMERIC(10),
    ID_ENDERECO_ALMOXARIFADO_B NUMERIC(10),
    PROCEDENCIA_FINAL          NUMERIC(10),
    PROCEDENCIA_FINAL_B        NUMERIC(10),
    CLASSIFICACAO_CHILE_A      VARCHAR(2),
    CLASSIFICACAO_CHILE_B      VARCHAR(2),
    RESULTADO_CLASSIFICACAO    VARCHAR(2)
);
CREATE INDEX IX_REGISTRO_ABATE_DATA ON korva_pec.registro_abate (DATA_ABATE);
CREATE INDEX IX_REGISTRO_ABATE_EMPRESA ON korva_pec.registro_abate (CODIGO_EMPRESA);
CREATE INDEX IX_REGISTRO_ABATE_LOTE ON korva_pec.registro_abate (ID_LOTE_ABATE);
CREATE INDEX IX_REGISTRO_ABATE_CARCACA ON korva_pec.registro_abate (ID_CARCACA_PESAGEM);
CREATE INDEX IX_REGISTRO_ABATE_QUALIDADE ON korva_pec.registro_abate (ID_QUALIDADE);
CREATE INDEX IX_REGISTRO_ABATE_DIA ON korva_pec.registro_abate (ID_DIA);
CREATE INDEX IX_REGISTRO_ABATE_ENDERECO ON korva_pec.registro_abate (ID_ENDERECO_ALMOXARIFADO);
CREATE INDEX IX_REGISTRO_ABATE_ENDERECO_B ON korva_pec.registro_abate (ID_ENDERECO_ALMOXARIFADO_B);
CREATE INDEX IX_REGISTRO_ABATE_PROCEDENCIA ON korva_pec.registro_abate (PROCEDENCIA_FINAL);
CREATE INDEX IX_REGISTRO_ABATE_PROCEDENCIA_B ON korva_pec.registro_abate (PROCEDENCIA_FINAL_B);

-- Quarters weighed into the deboning room.
CREATE TABLE korva_pec.pesagem_desossa (
    ID_PESAGEM_DESOSSA       NUMERIC(10) NOT NULL PRIMARY KEY,
    ID_ORDEM_PRODUCAO        NUMERIC(10),
    ID_REGISTRO_ABATE        NUMERIC(10),
    ID_LOTE_ENTRADA          NUMERIC(10),
    SEQUENCIAL_PRODUTO       NUMERIC(10),
    ID_ENDERECO_ALMOXARIFADO NUMERIC(10),
    DATA_MOVIMENTO           TIMESTAMP(0),
    BANDA                    NUMERIC(1),
    PESO                     NUMERIC(12,3)
);
CREATE INDEX IX_PESAGEM_DESOSSA_MOVIMENTO ON korva_pec.pesagem_desossa (DATA_MOVIMENTO);
CREATE INDEX IX_PESAGEM_DESOSSA_ORDEM ON korva_pec.pesagem_desossa (ID_ORDEM_PRODUCAO);
CREATE INDEX IX_PESAGEM_DESOSSA_REGISTRO ON korva_pec.pesagem_desossa (ID_REGISTRO_ABATE);
CREATE INDEX IX_PESAGEM_DESOSSA_LOTE ON korva_pec.pesagem_desossa (ID_LOTE_ENTRADA);
CREATE INDEX IX_PESAGEM_DESOSSA_PRODUTO ON korva_pec.pesagem_desossa (SEQUENCIAL_PRODUTO);
CREATE INDEX IX_PESAGEM_DESOSSA_ENDERECO ON korva_pec.pesagem_desossa (ID_ENDERECO_ALMOXARIFADO);

-- Cold-room openings; MATURACAO 1 when the carcasses inside were matured.
CREATE TABLE korva_pec.historico_abertura_camara (
    ID_HISTORICO_ABERTURA_CAMARA NUMERIC(10) NOT NULL PRIMARY KEY,
    ID_CAMARA                    NUMERIC(10), -- added
    DATA_ABERTURA                TIMESTAMP(0), -- added
    MATURACAO                    NUMERIC(1)
);
CREATE INDEX IX_HISTORICO_ABERTURA_CAMARA_CAMARA ON korva_pec.historico_abertura_camara (ID_CAMARA);

-- The carcass sides taken out at an opening.
CREATE TABLE korva_pec.historico_abertura_camara_item (
    ID_HISTORICO_ABERTURA_CAMARA_ITEM NUMERIC(10) NOT NULL PRIMARY KEY, -- added
    ID_HISTORICO_ABERTURA_CAMARA      NUMERIC(10),
    ID_REGISTRO_ABATE                 NUMERIC(10),
    BANDA                             NUMERIC(1)
);
CREATE INDEX IX_HISTORICO_ABERTURA_ITEM_ABERTURA ON korva_pec.historico_abertura_camara_item (ID_HISTORICO_ABERTURA_CAMARA);
CREATE INDEX IX_HISTORICO_ABERTURA_ITEM_REGISTRO ON korva_pec.historico_abertura_camara_item (ID_REGISTRO_ABATE);

--------------------------------------------------------------------------------------------
-- KORVA_VEN: products, receptions, sales orders and shipping
--------------------------------------------------------------------------------------------

CREATE TABLE korva_ven.tipo_conservacao (
    ID_TIPO_CONSERVACAO NUMERIC(10) NOT NULL PRIMARY KEY,
    DESCRICAO           VARCHAR(40)
);

-- CODIGO_PRODUTO is a code of digits, kept as text. TIPO_PECA: 1 and 4 hindquarter,
-- 2 ponta de agulha, 3 forequarter.
CREATE TABLE korva_ven.produto (
    SEQUENCIAL_PRODUTO  NUMERIC(10) NOT NULL PRIMARY KEY,
    CODIGO_PRODUTO      VARCHAR(10),
    DESCRICAO           VARCHAR(60),
    TIPO_PECA           NUMERIC(1),
    CODIGO_MATERIAL     NUMERIC(8),
    ID_GRUPO            NUMERIC(10),
    ID_TIPO_CONSERVACAO NUMERIC(10)
);
CREATE UNIQUE INDEX UX_PRODUTO_CODIGO ON korva_ven.produto (CODIGO_PRODUTO);
CREATE INDEX IX_PRODUTO_MATERIAL ON korva_ven.produto (CODIGO_MATERIAL);
CREATE INDEX IX_PRODUTO_GRUPO ON korva_ven.produto (ID_GRUPO);
CREATE INDEX IX_PRODUTO_CONSERVACAO ON korva_ven.produto (ID_TIPO_CONSERVACAO);

-- Suppliers of received products.
CREATE TABLE korva_ven.entidade (
    CODIGO_ENTIDADE NUMERIC(8) NOT NULL PRIMARY KEY, -- added
    RAZAO_SOCIAL    VARCHAR(60) -- added
);

CREATE TABLE korva_ven.recepcao_produto (
    ID_RECEPCAO_PRODUTO NUMERIC(10) NOT NULL PRIMARY KEY,
    CODIGO_ENTIDADE     NUMERIC(8), -- added
    DATA_RECEPCAO       TIMESTAMP(0), -- added
    ID_DESTINO_ABATE    NUMERIC(10)
);
CREATE INDEX IX_RECEPCAO_PRODUTO_ENTIDADE ON korva_ven.recepcao_produto (CODIGO_ENTIDADE);
CREATE INDEX IX_RECEPCAO_PRODUTO_DESTINO ON korva_ven.recepcao_produto (ID_DESTINO_ABATE);

CREATE TABLE korva_ven.item_recepcao_produto (
    ID_ITEM_RECEPCAO_PRODUTO   NUMERIC(10) NOT NULL PRIMARY KEY,
    ID_RECEPCAO_PRODUTO        NUMERIC(10),
    ID_RECEPCAO_ITEM_RASTREADO NUMERIC(10),
    SIF                        NUMERIC(5)
);
CREATE INDEX IX_ITEM_RECEPCAO_PRODUTO_RECEPCAO ON korva_ven.item_recepcao_produto (ID_RECEPCAO_PRODUTO);
CREATE INDEX IX_ITEM_RECEPCAO_PRODUTO_RASTREADO ON korva_ven.item_recepcao_produto (ID_RECEPCAO_ITEM_RASTREADO);

-- Sales orders to be produced; PAIS_DESTINO is the country the goods go to.
CREATE TABLE korva_ven.ordem_venda (
    ID_ORDEM_VENDA   NUMERIC(10) NOT NULL PRIMARY KEY,
    ID_DESTINO_ABATE NUMERIC(10),
    PAIS_DESTINO     NUMERIC(4)
);
CREATE INDEX IX_ORDEM_VENDA_DESTINO ON korva_ven.ordem_venda (ID_DESTINO_ABATE);
CREATE INDEX IX_ORDEM_VENDA_PAIS ON korva_ven.ordem_venda (PAIS_DESTINO);

-- A load leaving the plant.
CREATE TABLE korva_ven.romaneio (
    SEQUENCIAL_ROMANEIO NUMERIC(10) NOT NULL PRIMARY KEY,
    DATA                TIMESTAMP(0)
);
CREATE INDEX IX_ROMANEIO_DATA ON korva_ven.romaneio (DATA);

CREATE TABLE korva_ven.pedido (
    SEQUENCIAL_PEDIDO   NUMERIC(10) NOT NULL PRIMARY KEY,
    NUMERO_PEDIDO       NUMERIC(8),
    CODIGO_EMPRESA      NUMERIC(4),
    CODIGO_CLIENTE      NUMERIC(8),
    SEQUENCIAL_ROMANEIO NUMERIC(10),
    DATA_FATURAMENTO    TIMESTAMP(0)
);
CREATE INDEX IX_PEDIDO_FATURAMENTO ON korva_ven.pedido (DATA_FATURAMENTO);
CREATE INDEX IX_PEDIDO_EMPRESA ON korva_ven.pedido (CODIGO_EMPRESA);
CREATE INDEX IX_PEDIDO_CLIENTE ON korva_ven.pedido (CODIGO_CLIENTE);
CREATE INDEX IX_PEDIDO_ROMANEIO ON korva_ven.pedido (SEQUENCIAL_ROMANEIO);

CREATE TABLE korva_ven.item_pedido (
    SEQUENCIAL_ITEM_PEDIDO NUMERIC(10) NOT NULL PRIMARY KEY,
    SEQUENCIAL_PEDIDO      NUMERIC(10),
    SEQUENCIAL_PRODUTO     NUMERIC(10) -- added
);
CREATE INDEX IX_ITEM_PEDIDO_PEDIDO ON korva_ven.item_pedido (SEQUENCIAL_PEDIDO);
CREATE INDEX IX_ITEM_PEDIDO_PRODUTO ON korva_ven.item_pedido (SEQUENCIAL_PRODUTO);

-- A lot loaded against an order item; DATA_MOVIMENTACAO is when it was loaded.
CREATE TABLE korva_ven.item_pedido_lote (
    ID_ITEM_PEDIDO_LOTE    NUMERIC(10) NOT NULL PRIMARY KEY,
    SEQUENCIAL_ITEM_PEDIDO NUMERIC(10),
    SEQUENCIAL_PRODUTO     NUMERIC(10),
    DATA_MOVIMENTACAO      TIMESTAMP(0),
    PESO                   NUMERIC(12,3)
);
CREATE INDEX IX_ITEM_PEDIDO_LOTE_MOVIMENTACAO ON korva_ven.item_pedido_lote (DATA_MOVIMENTACAO);
CREATE INDEX IX_ITEM_PEDIDO_LOTE_ITEM ON korva_ven.item_pedido_lote (SEQUENCIAL_ITEM_PEDIDO);
CREATE INDEX IX_ITEM_PEDIDO_LOTE_PRODUTO ON korva_ven.item_pedido_lote (SEQUENCIAL_PRODUTO);

-- Invoices of an order, listed beside it on the shipping map.
CREATE TABLE korva_ven.nota_fiscal (
    ID_NOTA_FISCAL    NUMERIC(10) NOT NULL PRIMARY KEY, -- added
    SEQUENCIAL_PEDIDO NUMERIC(10), -- added
    NUMERO_NOTA       NUMERIC(9), -- added
    SERIE             VARCHAR(3), -- added
    DATA_EMISSAO      TIMESTAMP(0), -- added
    CANCELADA         NUMERIC(1) DEFAULT 0 -- added
);
CREATE INDEX IX_NOTA_FISCAL_PEDIDO ON korva_ven.nota_fiscal (SEQUENCIAL_PEDIDO);


-- Foreign keys, once every table exists.
ALTER TABLE korva.usuario_empresa ADD FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa (codigo_empresa);
ALTER TABLE korva_mat.endereco_almoxarifado ADD FOREIGN KEY (id_camara) REFERENCES korva_mat.camara (id_camara);
ALTER TABLE korva_pcp.familia_materia_prima ADD FOREIGN KEY (id_familia) REFERENCES korva_pcp.familia (id_familia);
ALTER TABLE korva_pcp.familia_materia_prima ADD FOREIGN KEY (codigo_material) REFERENCES korva_mat.material (codigo_material);
ALTER TABLE korva_pcp.grupo ADD FOREIGN KEY (id_familia) REFERENCES korva_pcp.familia (id_familia);
ALTER TABLE korva_pcp.grupo_materia_prima ADD FOREIGN KEY (id_grupo) REFERENCES korva_pcp.grupo (id_grupo);
ALTER TABLE korva_pcp.grupo_materia_prima ADD FOREIGN KEY (sequencial_produto) REFERENCES korva_ven.produto (sequencial_produto);
ALTER TABLE korva_pcp.linha_producao ADD FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa (codigo_empresa);
ALTER TABLE korva_pcp.tabela_pcp ADD FOREIGN KEY (id_linha_producao) REFERENCES korva_pcp.linha_producao (id_linha_producao);
ALTER TABLE korva_pcp.tabela_pcp ADD FOREIGN KEY (id_familia) REFERENCES korva_pcp.familia (id_familia);
ALTER TABLE korva_pcp.item_tabela_pcp ADD FOREIGN KEY (id_tabela_pcp) REFERENCES korva_pcp.tabela_pcp (id_tabela_pcp);
ALTER TABLE korva_pcp.item_tabela_pcp ADD FOREIGN KEY (sequencial_produto) REFERENCES korva_ven.produto (sequencial_produto);
ALTER TABLE korva_pcp.item_tabela_pcp ADD FOREIGN KEY (id_ordem_venda) REFERENCES korva_ven.ordem_venda (id_ordem_venda);
ALTER TABLE korva_pcp.item_tabela_pcp ADD FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa (codigo_empresa);
ALTER TABLE korva_pcp.ordem_producao ADD FOREIGN KEY (id_tabela_pcp) REFERENCES korva_pcp.tabela_pcp (id_tabela_pcp);
ALTER TABLE korva_pcp.ordem_producao ADD FOREIGN KEY (id_procedencia) REFERENCES korva_pcp.procedencia (id_procedencia);
ALTER TABLE korva_pcp.lote_entrada ADD FOREIGN KEY (id_tabela_pcp) REFERENCES korva_pcp.tabela_pcp (id_tabela_pcp);
ALTER TABLE korva_pcp.lote_entrada ADD FOREIGN KEY (id_item_tabela_pcp) REFERENCES korva_pcp.item_tabela_pcp (id_item_tabela_pcp);
ALTER TABLE korva_pcp.lote_entrada ADD FOREIGN KEY (id_linha_producao) REFERENCES korva_pcp.linha_producao (id_linha_producao);
ALTER TABLE korva_pcp.lote_entrada ADD FOREIGN KEY (sequencial_produto) REFERENCES korva_ven.produto (sequencial_produto);
ALTER TABLE korva_pcp.lote_entrada ADD FOREIGN KEY (procedencia) REFERENCES korva_pec.destino_abate (id_destino_abate);
ALTER TABLE korva_pcp.lote_entrada ADD FOREIGN KEY (id_endereco_almoxarifado) REFERENCES korva_mat.endereco_almoxarifado (id_endereco_almoxarifado);
ALTER TABLE korva_pcp.lote_entrada ADD FOREIGN KEY (id_item_recepcao_produto) REFERENCES korva_ven.item_recepcao_produto (id_item_recepcao_produto);
ALTER TABLE korva_pcp.lote_entrada ADD FOREIGN KEY (id_item_pedido_lote) REFERENCES korva_ven.item_pedido_lote (id_item_pedido_lote);
ALTER TABLE korva_pcp.quarteio ADD FOREIGN KEY (id_registro_abate) REFERENCES korva_pec.registro_abate (id_registro_abate);
ALTER TABLE korva_pcp.quarteio ADD FOREIGN KEY (id_lote_entrada) REFERENCES korva_pcp.lote_entrada (id_lote_entrada);
ALTER TABLE korva_pcp.quarteio ADD FOREIGN KEY (id_endereco_almoxarifado) REFERENCES korva_mat.endereco_almoxarifado (id_endereco_almoxarifado);
ALTER TABLE korva_pcp.recepcao_item_rastreado ADD FOREIGN KEY (id_recepcao_produto) REFERENCES korva_ven.recepcao_produto (id_recepcao_produto);
ALTER TABLE korva_pec.destino_abate_mercado ADD FOREIGN KEY (id_destino_abate) REFERENCES korva_pec.destino_abate (id_destino_abate);
ALTER TABLE korva_pec.destino_abate_mercado ADD FOREIGN KEY (id_mercado) REFERENCES korva_pec.mercado (id_mercado);
ALTER TABLE korva_pec.parametros ADD FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa (codigo_empresa);
ALTER TABLE korva_pec.lote_abate ADD FOREIGN KEY (id_destino_abate) REFERENCES korva_pec.destino_abate (id_destino_abate);
ALTER TABLE korva_pec.carcaca_pesagem ADD FOREIGN KEY (id_idade) REFERENCES korva_pec.idade (id_idade);
ALTER TABLE korva_pec.registro_abate ADD FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa (codigo_empresa);
ALTER TABLE korva_pec.registro_abate ADD FOREIGN KEY (id_lote_abate) REFERENCES korva_pec.lote_abate (id_lote_abate);
ALTER TABLE korva_pec.registro_abate ADD FOREIGN KEY (id_carcaca_pesagem) REFERENCES korva_pec.carcaca_pesagem (id_carcaca_pesagem);
ALTER TABLE korva_pec.registro_abate ADD FOREIGN KEY (id_qualidade) REFERENCES korva_pec.qualidade_carcaca (id_qualidade_carcaca);
ALTER TABLE korva_pec.registro_abate ADD FOREIGN KEY (id_dia) REFERENCES korva_pec.dia (id_dia);
ALTER TABLE korva_pec.registro_abate ADD FOREIGN KEY (id_endereco_almoxarifado) REFERENCES korva_mat.endereco_almoxarifado (id_endereco_almoxarifado);
ALTER TABLE korva_pec.registro_abate ADD FOREIGN KEY (id_endereco_almoxarifado_b) REFERENCES korva_mat.endereco_almoxarifado (id_endereco_almoxarifado);
ALTER TABLE korva_pec.registro_abate ADD FOREIGN KEY (procedencia_final) REFERENCES korva_pec.destino_abate (id_destino_abate);
ALTER TABLE korva_pec.registro_abate ADD FOREIGN KEY (procedencia_final_b) REFERENCES korva_pec.destino_abate (id_destino_abate);
ALTER TABLE korva_pec.pesagem_desossa ADD FOREIGN KEY (id_ordem_producao) REFERENCES korva_pcp.ordem_producao (id_ordem_producao);
ALTER TABLE korva_pec.pesagem_desossa ADD FOREIGN KEY (id_registro_abate) REFERENCES korva_pec.registro_abate (id_registro_abate);
ALTER TABLE korva_pec.pesagem_desossa ADD FOREIGN KEY (id_lote_entrada) REFERENCES korva_pcp.lote_entrada (id_lote_entrada);
ALTER TABLE korva_pec.pesagem_desossa ADD FOREIGN KEY (sequencial_produto) REFERENCES korva_ven.produto (sequencial_produto);
ALTER TABLE korva_pec.pesagem_desossa ADD FOREIGN KEY (id_endereco_almoxarifado) REFERENCES korva_mat.endereco_almoxarifado (id_endereco_almoxarifado);
ALTER TABLE korva_pec.historico_abertura_camara ADD FOREIGN KEY (id_camara) REFERENCES korva_mat.camara (id_camara);
ALTER TABLE korva_pec.historico_abertura_camara_item ADD FOREIGN KEY (id_historico_abertura_camara) REFERENCES korva_pec.historico_abertura_camara (id_historico_abertura_camara);
ALTER TABLE korva_pec.historico_abertura_camara_item ADD FOREIGN KEY (id_registro_abate) REFERENCES korva_pec.registro_abate (id_registro_abate);
ALTER TABLE korva_ven.produto ADD FOREIGN KEY (codigo_material) REFERENCES korva_mat.material (codigo_material);
ALTER TABLE korva_ven.produto ADD FOREIGN KEY (id_grupo) REFERENCES korva_pcp.grupo (id_grupo);
ALTER TABLE korva_ven.produto ADD FOREIGN KEY (id_tipo_conservacao) REFERENCES korva_ven.tipo_conservacao (id_tipo_conservacao);
ALTER TABLE korva_ven.recepcao_produto ADD FOREIGN KEY (codigo_entidade) REFERENCES korva_ven.entidade (codigo_entidade);
ALTER TABLE korva_ven.recepcao_produto ADD FOREIGN KEY (id_destino_abate) REFERENCES korva_pec.destino_abate (id_destino_abate);
ALTER TABLE korva_ven.item_recepcao_produto ADD FOREIGN KEY (id_recepcao_produto) REFERENCES korva_ven.recepcao_produto (id_recepcao_produto);
ALTER TABLE korva_ven.item_recepcao_produto ADD FOREIGN KEY (id_recepcao_item_rastreado) REFERENCES korva_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado);
ALTER TABLE korva_ven.ordem_venda ADD FOREIGN KEY (id_destino_abate) REFERENCES korva_pec.destino_abate (id_destino_abate);
ALTER TABLE korva_ven.ordem_venda ADD FOREIGN KEY (pais_destino) REFERENCES korva_fis.pais (id_pais);
ALTER TABLE korva_ven.pedido ADD FOREIGN KEY (codigo_empresa) REFERENCES korva_fis.empresa (codigo_empresa);
ALTER TABLE korva_ven.pedido ADD FOREIGN KEY (codigo_cliente) REFERENCES korva_fin.cliente (codigo_cliente);
ALTER TABLE korva_ven.pedido ADD FOREIGN KEY (sequencial_romaneio) REFERENCES korva_ven.romaneio (sequencial_romaneio);
ALTER TABLE korva_ven.item_pedido ADD FOREIGN KEY (sequencial_pedido) REFERENCES korva_ven.pedido (sequencial_pedido);
ALTER TABLE korva_ven.item_pedido ADD FOREIGN KEY (sequencial_produto) REFERENCES korva_ven.produto (sequencial_produto);
ALTER TABLE korva_ven.item_pedido_lote ADD FOREIGN KEY (sequencial_item_pedido) REFERENCES korva_ven.item_pedido (sequencial_item_pedido);
ALTER TABLE korva_ven.item_pedido_lote ADD FOREIGN KEY (sequencial_produto) REFERENCES korva_ven.produto (sequencial_produto);
ALTER TABLE korva_ven.nota_fiscal ADD FOREIGN KEY (sequencial_pedido) REFERENCES korva_ven.pedido (sequencial_pedido);

--------------------------------------------------------------------------------------------
-- Views and the session's key lists
--------------------------------------------------------------------------------------------

-- The companies of the connected user.
CREATE VIEW korva.empresas_permitidas AS
    SELECT codigo_empresa FROM korva.usuario_empresa WHERE usuario = UPPER(SESSION_USER);

-- KORVA.CLAUSULA_IN: a view over a temporary table of the session, so a session never sees
-- another's rows and its rows end with it. The table is made on first use.
CREATE FUNCTION korva.prepara_clausula_in() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    IF to_regclass('pg_temp.korva_clausula_in_sessao') IS NULL THEN
        CREATE TEMP TABLE korva_clausula_in_sessao (
            chave    NUMERIC(10),
            numero   NUMERIC,
            data     TIMESTAMP(0),
            caracter VARCHAR(4000)
        );
    END IF;
END
$$;

CREATE FUNCTION korva.clausula_in_da_sessao()
    RETURNS TABLE (chave NUMERIC(10), numero NUMERIC, data TIMESTAMP(0), caracter VARCHAR(4000))
    LANGUAGE plpgsql AS $$
BEGIN
    PERFORM korva.prepara_clausula_in();
    RETURN QUERY SELECT t.chave, t.numero, t.data, t.caracter FROM pg_temp.korva_clausula_in_sessao t;
END
$$;

CREATE VIEW korva.clausula_in AS
    SELECT chave, numero, data, caracter FROM korva.clausula_in_da_sessao();

-- Rows that are alike are interchangeable: a delete takes any one of them.
CREATE FUNCTION korva.clausula_in_escreve() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    PERFORM korva.prepara_clausula_in();
    IF TG_OP IN ('DELETE', 'UPDATE') THEN
        DELETE FROM pg_temp.korva_clausula_in_sessao
         WHERE ctid = (SELECT ctid FROM pg_temp.korva_clausula_in_sessao t
                        WHERE t.chave IS NOT DISTINCT FROM OLD.chave
                          AND t.numero IS NOT DISTINCT FROM OLD.numero
                          AND t.data IS NOT DISTINCT FROM OLD.data
                          AND t.caracter IS NOT DISTINCT FROM OLD.caracter
                        LIMIT 1);
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        INSERT INTO pg_temp.korva_clausula_in_sessao (chave, numero, data, caracter)
        VALUES (NEW.chave, NEW.numero, NEW.data, NEW.caracter);
        RETURN NEW;
    END IF;
    RETURN OLD;
END
$$;

CREATE TRIGGER clausula_in_escreve INSTEAD OF INSERT OR UPDATE OR DELETE ON korva.clausula_in
    FOR EACH ROW EXECUTE FUNCTION korva.clausula_in_escreve();

--------------------------------------------------------------------------------------------
-- Routines
--------------------------------------------------------------------------------------------

CREATE FUNCTION korva.set_nls_parameters() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    -- Dates and numbers already follow the product's forms through orafce.
    PERFORM set_config('korva.nls', '1', false);
END
$$;

-- LINHA_UNICA(value, COUNT(*) OVER ()) in a scalar subquery makes the embedded engine refuse
-- a second row; here the subquery refuses it itself, so the value passes unchanged.
CREATE FUNCTION korva.linha_unica(p_valor ANYELEMENT, p_linhas BIGINT) RETURNS ANYELEMENT
    LANGUAGE sql IMMUTABLE AS $$ SELECT p_valor $$;

CREATE FUNCTION korva.pkg_korva_set_empresa(p_empresa NUMERIC) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    IF p_empresa IS NOT NULL AND p_empresa <> 0
       AND NOT EXISTS (SELECT 1 FROM korva_fis.empresa WHERE codigo_empresa = p_empresa) THEN
        RAISE EXCEPTION 'ORA-20001: Empresa % não cadastrada.', p_empresa;
    END IF;
    PERFORM set_config('korva.empresa', COALESCE(p_empresa, 0)::text, false);
END
$$;

CREATE FUNCTION korva.pkg_korva_get_empresa() RETURNS NUMERIC LANGUAGE sql STABLE AS $$
    SELECT NULLIF(current_setting('korva.empresa', true), '')::NUMERIC
$$;

CREATE FUNCTION korva.permissao_empresa(p_empresa NUMERIC) RETURNS INTEGER LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM korva.usuario_empresa
                              WHERE usuario = UPPER(SESSION_USER) AND codigo_empresa = p_empresa)
                THEN 1 ELSE 0 END
$$;

CREATE FUNCTION korva_pec.mercados_do_destino(p_destino NUMERIC) RETURNS TEXT[] LANGUAGE sql STABLE AS $$
    SELECT COALESCE(array_agg(m.sigla::text ORDER BY m.ordem, m.sigla), '{}')
      FROM korva_pec.destino_abate_mercado dm JOIN korva_pec.mercado m ON m.id_mercado = dm.id_mercado
     WHERE dm.id_destino_abate = p_destino
$$;

-- A report calls it once per quarter. The quarter's own rows cost a lookup or two, but the
-- markets of a habilitation are a join, a sort and an aggregate (about half of each call), and a
-- month's quarters share a few habilitations: each text is kept, for the statement that asked
-- for it, in a transaction-local setting named after its habilitations and stamped with the
-- statement's start, so that a later statement of the same transaction reads the markets again.
CREATE FUNCTION korva_pec.pkg_destino_abate_concatena_destino(p_registro NUMERIC, p_banda TEXT,
                                                              p_lote NUMERIC)
    RETURNS TEXT LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_lote_proprio NUMERIC;
    v_item_recepcao NUMERIC;
    v_final NUMERIC;
    v_final_b NUMERIC;
    v_lote_abate NUMERIC;
    v_existe BOOLEAN := false;
    v_a NUMERIC;
    v_b NUMERIC; -- side B's habilitation when the text is the markets both sides conform to
    v_lado TEXT := UPPER(TRIM(p_banda));
    v_chave TEXT;
    v_marca TEXT;
    v_guardado TEXT;
    v_resultado TEXT;
BEGIN
    IF p_lote IS NOT NULL THEN
        SELECT le.procedencia, le.id_item_recepcao_produto INTO v_lote_proprio, v_item_recepcao
          FROM korva_pcp.lote_entrada le
         WHERE le.id_lote_entrada = p_lote;
    END IF;
    IF v_lote_proprio IS NOT NULL THEN
        v_a := v_lote_proprio;
    ELSIF p_registro IS NOT NULL THEN
        SELECT r.procedencia_final, r.procedencia_final_b, l.id_destino_abate, true
          INTO v_final, v_final_b, v_lote_abate, v_existe
          FROM korva_pec.registro_abate r
          LEFT JOIN korva_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate
         WHERE r.id_registro_abate = p_registro;
        IF NOT COALESCE(v_existe, false) THEN
            RETURN NULL;
        END IF;
        v_a := COALESCE(v_final, v_lote_abate);
        v_b := COALESCE(v_final_b, v_final, v_lote_abate);
        IF v_lado = 'B' THEN
            v_a := v_b;
            v_b := NULL;
        ELSIF v_lado IS NOT DISTINCT FROM 'A' OR v_a IS NOT DISTINCT FROM v_b THEN
            v_b := NULL;
        END IF;
    ELSIF v_item_recepcao IS NOT NULL THEN
        SELECT rp.id_destino_abate INTO v_a
          FROM korva_ven.item_recepcao_produto ir
          JOIN korva_ven.recepcao_produto rp ON rp.id_recepcao_produto = ir.id_recepcao_produto
         WHERE ir.id_item_recepcao_produto = v_item_recepcao;
    END IF;
    IF v_a IS NULL THEN
        RETURN NULL;
    END IF;
    -- A setting's name takes letters, digits and underscores only.
    v_chave := 'korva.mercados_' || translate(v_a::text || COALESCE('_' || v_b::text, ''), '-.', 'nd');
    v_marca := statement_timestamp()::text || '|';
    v_guardado := current_setting(v_chave, true);
    IF starts_with(v_guardado, v_marca) THEN
        RETURN NULLIF(substr(v_guardado, length(v_marca) + 1), '');
    END IF;
    -- With side B's habilitation: the markets both sides conform to, in side A's order.
    SELECT string_agg(m.sigla::text, ', ' ORDER BY m.ordem, m.sigla) INTO v_resultado
      FROM korva_pec.destino_abate_mercado dm
      JOIN korva_pec.mercado m ON m.id_mercado = dm.id_mercado
     WHERE dm.id_destino_abate = v_a
       AND (v_b IS NULL
            OR m.sigla::text IN (SELECT m2.sigla::text
                                   FROM korva_pec.destino_abate_mercado dm2
                                   JOIN korva_pec.mercado m2 ON m2.id_mercado = dm2.id_mercado
                                  WHERE dm2.id_destino_abate = v_b));
    PERFORM set_config(v_chave, v_marca || COALESCE(v_resultado, ''), true);
    RETURN NULLIF(v_resultado, '');
END
$$;

CREATE FUNCTION korva_ven.notas_pedido(p_pedido NUMERIC) RETURNS TEXT LANGUAGE sql STABLE AS $$
    SELECT string_agg(n.numero_nota::text, ', ' ORDER BY n.numero_nota)
      FROM (SELECT DISTINCT numero_nota FROM korva_ven.nota_fiscal
             WHERE sequencial_pedido = p_pedido AND COALESCE(cancelada, 0) = 0
               AND numero_nota IS NOT NULL) n
$$;

-- Printable code "SSSS-DD/MM/YYYY-EE": SIF in four digits, the date, the company in two.
-- Both are single immutable expressions, so that the server writes them into the query that
-- calls them (a report calls them once a weighing): a body with a FROM, or a call of the
-- locale-dependent to_char, made each call a function run of its own, 0.15 ms a row. A null
-- SIF or date gives null through the concatenation.
CREATE FUNCTION korva_pcp.digitos(p_numero NUMERIC, p_largura INTEGER) RETURNS TEXT
    LANGUAGE sql IMMUTABLE AS $$
    SELECT lpad(trunc(p_numero)::bigint::text,
                GREATEST(p_largura, length(trunc(p_numero)::bigint::text)), '0')
$$;

CREATE FUNCTION korva_pcp.pkg_parametros_formata_cod_rastreabilidade(p_empresa NUMERIC,
                                                                      p_sif NUMERIC,
                                                                      p_data TIMESTAMP)
    RETURNS TEXT LANGUAGE sql IMMUTABLE AS $$
    SELECT korva_pcp.digitos(p_sif, 4) || '-'
           || korva_pcp.digitos(extract(day FROM p_data), 2) || '/'
           || korva_pcp.digitos(extract(month FROM p_data), 2) || '/'
           || korva_pcp.digitos(extract(year FROM p_data), 4) || '-'
           || korva_pcp.digitos(COALESCE(p_empresa, 0), 2)
$$;

-- The stored form "SSSSDDMMYYYY[EE]" brought to the printable one; other codes stay as typed.
CREATE FUNCTION korva_pcp.pkg_parametros_reformata_cod_rastreabilidade(p_empresa NUMERIC,
                                                                        p_codigo TEXT)
    RETURNS TEXT LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE
             WHEN c IS NULL OR c = '' THEN NULL
             WHEN c ~ '^[0-9]{12}([0-9]{2})?$' THEN
                 substr(c, 1, 4) || '-' || substr(c, 5, 2) || '/' || substr(c, 7, 2) || '/'
                 || substr(c, 9, 4) || '-'
                 || CASE WHEN length(c) = 14 THEN substr(c, 13, 2)
                         ELSE korva_pcp.digitos(COALESCE(p_empresa, 0), 2) END
             ELSE c END
      FROM (SELECT btrim(p_codigo) AS c) x
$$;

--------------------------------------------------------------------------------------------
-- The application's role: reads every table, writes only the key lists.
--------------------------------------------------------------------------------------------

DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'korva_user') THEN
        -- Roles belong to the cluster: a schema being made at the same time in another
        -- database may create it between the check and here.
        BEGIN
            CREATE ROLE korva_user NOLOGIN;
        EXCEPTION WHEN duplicate_object OR unique_violation THEN
            NULL;
        END;
    END IF;
    EXECUTE format('GRANT TEMPORARY ON DATABASE %I TO korva_user', current_database());
END
$$;
GRANT USAGE ON SCHEMA korva, korva_pec, korva_pcp, korva_mat, korva_fis, korva_ven, korva_fin
    TO korva_user;
GRANT SELECT ON ALL TABLES IN SCHEMA korva, korva_pec, korva_pcp, korva_mat, korva_fis,
    korva_ven, korva_fin TO korva_user;
GRANT INSERT, UPDATE, DELETE ON korva.clausula_in TO korva_user;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA korva, korva_pec, korva_pcp, korva_ven TO korva_user;
