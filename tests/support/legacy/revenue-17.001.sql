-- The revenue system's yearly database as it stood before the upgrade
-- 17.002: that system keeps its holders under TEKSICNO and its own
-- generators, and holds this system's licence tables beside its own. The
-- tables of this system that the upgrade chain does not change come from
-- the program's schema; the revenue system's tables carry only the
-- columns this system reads.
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

CREATE TABLE ISACMA (
    KAYNO       INTEGER NOT NULL,
    TUR         VARCHAR(1),
    SNO         INTEGER NOT NULL,
    YIL         VARCHAR(4),
    VERTAR      DATE,
    TEKSICNO    INTEGER NOT NULL,
    MUDUR       INTEGER,
    ISKOD       SMALLINT NOT NULL,
    FKONU       VARCHAR(100),
    UNVANI      VARCHAR(100) NOT NULL,
    SINIF       VARCHAR(1),
    SINIF1      VARCHAR(20),
    SNF         VARCHAR(1),
    RTUR        VARCHAR(1),
    ALAN        SMALLINT,
    TUTAR       FLOAT,
    VERDA       VARCHAR(30),
    VERNO       VARCHAR(25),
    ILCEKOD     SMALLINT,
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

CREATE TABLE TANIM (
    KURUM       VARCHAR(30),
    ILKD        VARCHAR(2),
    ILCEKD      SMALLINT,
    BFORM       VARCHAR(1),
    UDUR        VARCHAR(1),
    ONIZ        VARCHAR(1),
    LCNNO       VARCHAR(10),
    IZL         VARCHAR(1),
    EMAIL       VARCHAR(60),
    NUSR        VARCHAR(25),
    NPAS        VARCHAR(25)
);

CREATE TABLE GTANIM (
    KOD         SMALLINT NOT NULL,
    ACIK        VARCHAR(50)
);

CREATE TABLE THKTHS (KAYNO INTEGER NOT NULL, TEKSICNO INTEGER);
CREATE TABLE TAHSIL (KAYNO INTEGER NOT NULL, TEKSICNO INTEGER);
CREATE TABLE TAHAK (KAYNO INTEGER NOT NULL, TEKSICNO INTEGER);
CREATE TABLE TAKSIT (KAYNO INTEGER NOT NULL, TEKSICNO INTEGER);
CREATE TABLE IPTAL (KAYNO INTEGER NOT NULL, TEKSICNO INTEGER);
CREATE TABLE ENDEKS (KAYNO INTEGER NOT NULL, TEKSICNO INTEGER);
CREATE TABLE EENDEKS (KAYNO INTEGER NOT NULL, TEKSICNO INTEGER);
CREATE TABLE EMANET (KAYNO INTEGER NOT NULL, TEKSICNO INTEGER);
CREATE TABLE ABONE (KAYNO INTEGER NOT NULL, TEKSICNO INTEGER);
CREATE TABLE ETHKTHS (KAYNO INTEGER NOT NULL, TEKSICNO INTEGER);
CREATE TABLE ARAC (AKAYNO INTEGER NOT NULL, TEKSICNO INTEGER);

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
