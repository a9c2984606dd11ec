-- Schema of a new licensing-office database, version 23.001.
--
-- The database itself is created by the program (SQL dialect 3, default
-- character set WIN1254, collation PXW_TURK). Columns take that default.
-- The shape is the one an older database reaches after the upgrade chain
-- 17.002 .. 23.001: same tables, columns, types, widths, NOT NULL columns,
-- keys and generators.
--
-- Loader rules: a statement may span lines and ends with a semicolon as
-- the last character of its last line. No semicolon appears anywhere else.
-- Comment lines start with two dashes.

-- ---------------------------------------------------------------------
-- Institution settings: one row, written by the seed script.
-- ---------------------------------------------------------------------
CREATE TABLE RTANIM (
    VER         VARCHAR(10),
    KURUM       VARCHAR(30),
    BFORM       VARCHAR(1),
    UDUR        VARCHAR(1),
    ONIZ        VARCHAR(1),
    IZL         VARCHAR(1),
    EMAIL       VARCHAR(50),
    LOGO        BLOB SUB_TYPE 0,
    GDUR        VARCHAR(1),
    GBHES       VARCHAR(1),
    KENAR       BLOB SUB_TYPE 0,
    BASKAN      VARCHAR(30),
    UNV         VARCHAR(50),
    BASKAN1     VARCHAR(30),
    UNV1        VARCHAR(50),
    ACIK        VARCHAR(200),
    ONYDUR      VARCHAR(1),
    TUR         VARCHAR(1),
    MEMUR1      VARCHAR(30),
    MUNV1       VARCHAR(20),
    MEMUR2      VARCHAR(30),
    MUNV2       VARCHAR(20),
    MEMUR3      VARCHAR(30),
    MUNV3       VARCHAR(20),
    NVIUSR      VARCHAR(25),
    NVIPSWD     VARCHAR(25),
    ILKD        VARCHAR(2),
    ILCEKD      SMALLINT
);

-- ---------------------------------------------------------------------
-- Users, rights and the monitoring log
-- ---------------------------------------------------------------------
-- PSSWD holds the scrambled password (same length as the plain one).
CREATE TABLE USERS (
    USR         VARCHAR(10) NOT NULL,
    HNO         SMALLINT NOT NULL,
    PSSWD       VARCHAR(5) NOT NULL,
    ACIK        VARCHAR(30),
    ACIK1       VARCHAR(30),
    CONSTRAINT PK_USERS PRIMARY KEY (HNO),
    CONSTRAINT UQ_USERS_USR UNIQUE (USR)
);

-- Rights per user and form key, each "E" or "H".
CREATE TABLE RIGHTS (
    HNO         SMALLINT NOT NULL,
    KOD         SMALLINT NOT NULL,
    G           VARCHAR(1) NOT NULL,
    K           VARCHAR(1) NOT NULL,
    D           VARCHAR(1) NOT NULL,
    S           VARCHAR(1) NOT NULL,
    CONSTRAINT PK_RIGHTS PRIMARY KEY (HNO, KOD)
);

-- Monitoring log lines, written by other programs sharing the database.
CREATE TABLE IZLEM (
    TARIH       DATE,
    SAAT        TIME,
    USR         VARCHAR(10),
    ADSOY       VARCHAR(30),
    ACIK        VARCHAR(150),
    TUR         VARCHAR(1),
    BOLUM       VARCHAR(10),
    KAYNO1      INTEGER
);

-- Archive of older monitoring log lines, same columns as IZLEM.
CREATE TABLE EIZLEM (
    TARIH       DATE,
    SAAT        TIME,
    USR         VARCHAR(10),
    ADSOY       VARCHAR(30),
    ACIK        VARCHAR(150),
    TUR         VARCHAR(1),
    BOLUM       VARCHAR(10),
    KAYNO1      INTEGER
);

-- ---------------------------------------------------------------------
-- Licence holders (sicil), identity data, addresses, occupations
-- ---------------------------------------------------------------------
-- TUR: "G" natural person, "T" company, "K" public body.
CREATE TABLE SICIL (
    TEKSICNO    INTEGER NOT NULL,
    TUR         VARCHAR(1) NOT NULL,
    ADI         VARCHAR(25),
    SOYADI      VARCHAR(25),
    MESKOD      SMALLINT,
    KURUM       VARCHAR(50),
    TCKNO       VARCHAR(11),
    BABA        VARCHAR(15),
    CONSTRAINT PK_SICIL PRIMARY KEY (TEKSICNO)
);

-- The holder searches answer from these: the name expressions serve a
-- typed prefix (STARTING WITH, ordered by the same expression), the
-- column pairs the list's name orders.
CREATE INDEX IX_SICIL_SOYADI_ADI_TEXT ON SICIL COMPUTED BY (SOYADI||' '||ADI);
CREATE INDEX IX_SICIL_ADI_SOYADI_TEXT ON SICIL COMPUTED BY (ADI||' '||SOYADI);
CREATE INDEX IX_SICIL_SOYADI_ADI ON SICIL (SOYADI, ADI);
CREATE INDEX IX_SICIL_ADI_SOYADI ON SICIL (ADI, SOYADI);
CREATE INDEX IX_SICIL_KURUM ON SICIL (KURUM);
CREATE INDEX IX_SICIL_TCKNO ON SICIL (TCKNO);
-- The sicil list filtered by kind, in each of its orders.
CREATE INDEX IX_SICIL_TUR_TEKSICNO ON SICIL (TUR, TEKSICNO);
CREATE INDEX IX_SICIL_TUR_ADI_SOYADI ON SICIL (TUR, ADI, SOYADI);
CREATE INDEX IX_SICIL_TUR_SOYADI_ADI ON SICIL (TUR, SOYADI, ADI);

-- Identity-card data, at most one row per holder. Column order as the
-- 18.003 upgrade creates the table.
CREATE TABLE KIMLIK (
    TEKSICNO    INTEGER NOT NULL,
    ANA         VARCHAR(15),
    CINS        VARCHAR(1),
    DYER        VARCHAR(20),
    DTAR        DATE,
    MHALI       VARCHAR(1),
    DIN         VARCHAR(1),
    UY          VARCHAR(2),
    KAN         VARCHAR(1),
    ILKOD       VARCHAR(2),
    ILCE        SMALLINT,
    MAH         VARCHAR(20),
    CILT        VARCHAR(5),
    AILE        VARCHAR(5),
    SIRA        VARCHAR(5),
    VYER        VARCHAR(20),
    VNKOD       VARCHAR(1),
    VERTAR      DATE,
    OSOYAD      VARCHAR(15),
    EMAIL       VARCHAR(50),
    VERDA       VARCHAR(25),
    VERNO       VARCHAR(25),
    CONSTRAINT PK_KIMLIK PRIMARY KEY (TEKSICNO)
);

-- Telephones, home address (E...) and work address (I...) of a holder.
CREATE TABLE ADRES (
    TEKSICNO    INTEGER NOT NULL,
    TEL1        VARCHAR(20),
    TEL2        VARCHAR(20),
    EMAH        VARCHAR(25),
    ECAD        VARCHAR(25),
    EAPT        VARCHAR(15),
    EKAPI       VARCHAR(5),
    EDAIRE      VARCHAR(2),
    EIL         VARCHAR(2),
    EILCE       SMALLINT,
    EBELDE      VARCHAR(15),
    EPKOD       VARCHAR(6),
    IMAH        VARCHAR(25),
    ICAD        VARCHAR(25),
    IAPT        VARCHAR(15),
    IKAPI       VARCHAR(5),
    IDAIRE      VARCHAR(2),
    IIL         VARCHAR(2),
    IILCE       SMALLINT,
    IBELDE      VARCHAR(15),
    IPKOD       VARCHAR(6),
    CONSTRAINT PK_ADRES PRIMARY KEY (TEKSICNO)
);

-- Occupations. MESKOD from GEN_MESKOD, names never repeat.
CREATE TABLE MESLEK (
    MESKOD      SMALLINT NOT NULL,
    MESLEK      VARCHAR(20),
    CONSTRAINT PK_MESLEK PRIMARY KEY (MESKOD),
    CONSTRAINT UQ_MESLEK_MESLEK UNIQUE (MESLEK)
);

-- ---------------------------------------------------------------------
-- General definitions: provinces, districts, text templates
-- ---------------------------------------------------------------------
CREATE TABLE IL (
    ILKOD       VARCHAR(2) NOT NULL,
    ILADI       VARCHAR(30),
    CONSTRAINT PK_IL PRIMARY KEY (ILKOD)
);

-- ILCEKOD is unique over all provinces.
CREATE TABLE ILCE (
    ILCEKOD     SMALLINT NOT NULL,
    ILKOD       VARCHAR(2),
    ILCE        VARCHAR(20),
    CONSTRAINT PK_ILCE PRIMARY KEY (ILCEKOD)
);

CREATE TABLE SABLON (
    KAYNO       SMALLINT NOT NULL,
    BASLIK      VARCHAR(30),
    ACIK        BLOB SUB_TYPE 1,
    CONSTRAINT PK_SABLON PRIMARY KEY (KAYNO)
);

-- ---------------------------------------------------------------------
-- Neighbourhoods and streets. TUR names the owner system, "3" for this
-- one. Rows of other systems sharing the database may sit beside them.
-- ---------------------------------------------------------------------
CREATE TABLE MAHALLE (
    TUR         VARCHAR(1) NOT NULL,
    MKOD        SMALLINT NOT NULL,
    MAHALLE     VARCHAR(50),
    CONSTRAINT PK_MAHALLE PRIMARY KEY (TUR, MKOD)
);
CREATE INDEX IX_MAHALLE_TUR_MAHALLE ON MAHALLE (TUR, MAHALLE);

CREATE TABLE CADDE (
    TUR         VARCHAR(1) NOT NULL,
    CKOD        SMALLINT NOT NULL,
    MKOD        SMALLINT NOT NULL,
    CADDE       VARCHAR(30),
    CONSTRAINT PK_CADDE PRIMARY KEY (TUR, CKOD, MKOD)
);

-- ---------------------------------------------------------------------
-- Workplace types, petrol-station depots, licence categories
-- ---------------------------------------------------------------------
CREATE TABLE ISTUR (
    ISKOD       SMALLINT NOT NULL,
    ISTUR       VARCHAR(150),
    THK         FLOAT,
    CONSTRAINT PK_ISTUR PRIMARY KEY (ISKOD)
);
CREATE INDEX IX_ISTUR_ISTUR ON ISTUR (ISTUR);

-- KAYNO is the licence (ISACMA.KAYNO) the depot belongs to. Older databases
-- declare KAYNO and DKOD as SMALLINT, which cannot name a licence above 32767
-- nor hold more than 32767 depots; a new database declares them as wide as
-- ISACMA.KAYNO (the depot store refuses what an older column cannot hold).
CREATE TABLE DEPO (
    DKOD        INTEGER NOT NULL,
    KAYNO       INTEGER,
    DNO         SMALLINT,
    DADI        VARCHAR(20),
    BRM         VARCHAR(3),
    HACIM       VARCHAR(6),
    CONSTRAINT PK_DEPO PRIMARY KEY (DKOD)
);
-- A licence's depots in number order and its highest number; the next key is the table's highest.
CREATE INDEX IX_DEPO_KAYNO_DNO ON DEPO (KAYNO, DNO);
CREATE DESCENDING INDEX IX_DEPO_DKOD_DESC ON DEPO (DKOD);

CREATE TABLE RTUR (
    TKOD        SMALLINT NOT NULL,
    TUR         VARCHAR(60),
    CONSTRAINT PK_RTUR PRIMARY KEY (TKOD)
);

-- ---------------------------------------------------------------------
-- Workplace opening and operating licences (general and petrol station)
-- ---------------------------------------------------------------------
-- TUR: "1" general workplace, "2" petrol station. SNO and YIL form the
-- licence number: the unique constraint keeps two workstations from
-- storing the same number in one year.
CREATE TABLE ISACMA (
    KAYNO       INTEGER NOT NULL,
    TUR         VARCHAR(1),
    SNO         INTEGER NOT NULL,
    YIL         VARCHAR(4),
    VERTAR      DATE,
    TEKSICNO    INTEGER NOT NULL,
    TEKSICNO1   INTEGER,
    MUDUR       INTEGER,
    ISKOD       SMALLINT NOT NULL,
    FAALIYET    VARCHAR(100),
    FKONU       VARCHAR(100),
    UNVANI      VARCHAR(100) NOT NULL,
    SINIF       VARCHAR(1),
    SINIF1      VARCHAR(20),
    SNF         VARCHAR(1),
    RTUR        VARCHAR(1),
    ALAN        SMALLINT,
    TUTAR       FLOAT,
    MAKBUZNO    VARCHAR(20),
    VERDA       VARCHAR(30),
    VERNO       VARCHAR(25),
    ILCEKOD     SMALLINT,
    MKOD        INTEGER,
    CKOD        INTEGER,
    APT         VARCHAR(30),
    KAPI        VARCHAR(10),
    KAT         VARCHAR(2),
    DNO         VARCHAR(5),
    BINABIL     VARCHAR(100),
    ADA         VARCHAR(15),
    PAFTA       VARCHAR(15),
    PARSEL      VARCHAR(15),
    HP          VARCHAR(10),
    KWS         VARCHAR(10),
    ONAYLAYAN   VARCHAR(30),
    ONAYUNV     VARCHAR(50),
    ONAYLAYAN1  VARCHAR(30),
    ONAYUNV1    VARCHAR(50),
    MEMUR1      VARCHAR(30),
    MEMUR2      VARCHAR(30),
    MEMUR3      VARCHAR(30),
    MUNV1       VARCHAR(20),
    MUNV2       VARCHAR(20),
    MUNV3       VARCHAR(20),
    DURUM       VARCHAR(1),
    ACIK        BLOB SUB_TYPE 1,
    CONSTRAINT PK_ISACMA PRIMARY KEY (KAYNO),
    CONSTRAINT UQ_ISACMA_SNO_YIL UNIQUE (SNO, YIL)
);
-- The licence list reads its first screen from an open cursor in number order, the year's next
-- number is its highest SNO, and the holder-name search goes through the holder's full name
-- (IX_SICIL_ADI_SOYADI_TEXT above).
CREATE INDEX IX_ISACMA_SNO ON ISACMA (SNO);
CREATE INDEX IX_ISACMA_YIL_SNO ON ISACMA (YIL, SNO);
CREATE DESCENDING INDEX IX_ISACMA_YIL_SNO_DESC ON ISACMA (YIL, SNO);
CREATE INDEX IX_ISACMA_TEKSICNO ON ISACMA (TEKSICNO);
-- The list's workplace-name order, within a year and over all years; the second also answers a
-- workplace-name search typed without wildcards (STARTING WITH).
CREATE INDEX IX_ISACMA_YIL_UNVANI ON ISACMA (YIL, UNVANI);
CREATE INDEX IX_ISACMA_UNVANI ON ISACMA (UNVANI);
-- The list's orders by workplace type and by neighbourhood walk the type and neighbourhood names
-- (IX_ISTUR_ISTUR, IX_MAHALLE_TUR_MAHALLE) and join each one's licences of the year through these;
-- their code ranges also find the licences whose code has no row.
CREATE INDEX IX_ISACMA_ISKOD_YIL ON ISACMA (ISKOD, YIL);
-- A type's licences of a year in the list's and the picker's number order (newest first).
CREATE DESCENDING INDEX IX_ISACMA_ISKOD_YIL_SNO_DESC ON ISACMA (ISKOD, YIL, SNO);
CREATE INDEX IX_ISACMA_MKOD_YIL ON ISACMA (MKOD, YIL);
-- The licence report's date range ("Tarih Arası").
CREATE INDEX IX_ISACMA_VERTAR ON ISACMA (VERTAR);

-- ---------------------------------------------------------------------
-- Holiday working licences. TNO numbers the whole table, SNO the
-- calendar year. KAYNO is the workplace licence (ISACMA.KAYNO). A new
-- database holds TNO and KAYNO as INTEGER, so that every workplace
-- licence can receive one; an upgraded database keeps its SMALLINT
-- columns and the holiday licence window refuses what does not fit.
-- ---------------------------------------------------------------------
CREATE TABLE TATIL (
    TNO         INTEGER NOT NULL,
    SNO         SMALLINT NOT NULL,
    KAYNO       INTEGER,
    TARIH       DATE,
    MAKTAR      DATE,
    MAKNO       VARCHAR(15),
    TUTAR       FLOAT,
    ONAY        VARCHAR(30),
    UNV         VARCHAR(30),
    ONAY1       VARCHAR(30),
    UNV1        VARCHAR(30),
    CONSTRAINT PK_TATIL PRIMARY KEY (TNO)
);
-- The next TNO (highest plus one) and the calendar year's next SNO, read at every save.
CREATE DESCENDING INDEX IX_TATIL_TNO_DESC ON TATIL (TNO);
CREATE INDEX IX_TATIL_TARIH ON TATIL (TARIH);
-- The holiday licence list reads a year of the licence dates as a range of TARIH (above) and its
-- year box from the edge of the descending index; a licence's holiday licences are found by KAYNO.
CREATE DESCENDING INDEX IX_TATIL_TARIH_DESC ON TATIL (TARIH);
CREATE INDEX IX_TATIL_KAYNO ON TATIL (KAYNO);

-- ---------------------------------------------------------------------
-- Generators. Each holds the last number it gave.
-- ---------------------------------------------------------------------
-- sicil numbers (SICIL.TEKSICNO)
CREATE GENERATOR GEN_TEKSICNO;
-- licence record numbers (ISACMA.KAYNO)
CREATE GENERATOR GEN_IKAYNO;
-- neighbourhood codes (MAHALLE.MKOD)
CREATE GENERATOR GEN_MAHKOD;
-- street codes (CADDE.CKOD)
CREATE GENERATOR GEN_CADKOD;
-- occupation codes (MESLEK.MESKOD)
CREATE GENERATOR GEN_MESKOD;
-- vehicle record numbers of the revenue system, reset by the maintenance
-- window from ARAC when the program works on that system's database
CREATE GENERATOR GEN_AKAYNO;
