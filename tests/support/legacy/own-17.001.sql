-- The system's own database as it stood before the upgrade 17.002, for the
-- tables and generators that the upgrade chain changes. The other tables
-- are the same as in a new database and come from the program's schema.
-- The shapes follow from the upgrade steps: the holder key SICNO, the
-- identity columns still in SICIL, no KIMLIK, the former generators, the
-- narrower DNO, ONAYUNV, UNV columns and the integer MAKNO.
-- Loader rules as in the program's schema script.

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
    UNV         VARCHAR(30),
    BASKAN1     VARCHAR(30),
    UNV1        VARCHAR(30),
    ACIK        VARCHAR(200),
    ONYDUR      VARCHAR(1),
    TUR         VARCHAR(1),
    NVIUSR      VARCHAR(25),
    NVIPSWD     VARCHAR(25),
    ILKD        VARCHAR(2),
    ILCEKD      SMALLINT
);

CREATE TABLE SICIL (
    SICNO       INTEGER NOT NULL,
    TUR         VARCHAR(1) NOT NULL,
    ADI         VARCHAR(25),
    SOYADI      VARCHAR(25),
    MESKOD      SMALLINT,
    KURUM       VARCHAR(50),
    TCKNO       VARCHAR(11),
    BABA        VARCHAR(15),
    CINS        VARCHAR(1),
    DYER        VARCHAR(20),
    DTAR        DATE,
    UY          VARCHAR(2),
    ILKOD       VARCHAR(2),
    ILCE        SMALLINT,
    CONSTRAINT PK_SICIL PRIMARY KEY (SICNO)
);

CREATE TABLE ADRES (
    SICNO       INTEGER NOT NULL,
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
    CONSTRAINT PK_ADRES PRIMARY KEY (SICNO)
);

CREATE TABLE ISACMA (
    KAYNO       INTEGER NOT NULL,
    TUR         VARCHAR(1),
    SNO         INTEGER NOT NULL,
    YIL         VARCHAR(4),
    VERTAR      DATE,
    SICNO       INTEGER NOT NULL,
    MUDUR       INTEGER,
    ISKOD       SMALLINT NOT NULL,
    FKONU       VARCHAR(100),
    UNVANI      VARCHAR(100) NOT NULL,
    SINIF       VARCHAR(1),
    SNF         VARCHAR(1),
    RTUR        VARCHAR(1),
    ALAN        SMALLINT,
    TUTAR       FLOAT,
    VERDA       VARCHAR(30),
    VERNO       VARCHAR(25),
    MKOD        INTEGER,
    CKOD        INTEGER,
    APT         VARCHAR(30),
    KAPI        VARCHAR(10),
    KAT         VARCHAR(2),
    DNO         VARCHAR(3),
    ADA         VARCHAR(15),
    PAFTA       VARCHAR(15),
    PARSEL      VARCHAR(15),
    HP          VARCHAR(10),
    KWS         VARCHAR(10),
    ONAYLAYAN   VARCHAR(30),
    ONAYUNV     VARCHAR(30),
    ONAYLAYAN1  VARCHAR(30),
    ONAYUNV1    VARCHAR(30),
    ACIK        BLOB SUB_TYPE 1,
    CONSTRAINT PK_ISACMA PRIMARY KEY (KAYNO)
);

CREATE TABLE TATIL (
    TNO         SMALLINT NOT NULL,
    KAYNO       SMALLINT,
    TARIH       DATE,
    MAKTAR      DATE,
    MAKNO       INTEGER,
    TUTAR       FLOAT,
    ONAY        VARCHAR(30),
    UNV         VARCHAR(20),
    ONAY1       VARCHAR(30),
    UNV1        VARCHAR(30),
    CONSTRAINT PK_TATIL PRIMARY KEY (TNO)
);

CREATE GENERATOR GEN_SICNO;
CREATE GENERATOR GEN_IAKAYNO;

-- Depots as every older database declares them: the licence and the key as
-- small integers (a new database declares both as INTEGER).
CREATE TABLE DEPO (
    DKOD        SMALLINT NOT NULL,
    KAYNO       SMALLINT,
    DNO         SMALLINT,
    DADI        VARCHAR(20),
    BRM         VARCHAR(3),
    HACIM       VARCHAR(6),
    CONSTRAINT PK_DEPO PRIMARY KEY (DKOD)
);
