-- Rows every new database starts with: the institution settings row, the
-- licence categories, the service user TEZU (user number 1) and its rights.
-- Loader rules as in schema.sql: each statement ends with a semicolon as
-- the last character of its last line, and nowhere else.

-- ---------------------------------------------------------------------
-- Institution settings, the one row of RTANIM. Sign-in off (UDUR "0"),
-- one approver (ONYDUR "0"), certificate layout kind "1".
-- Province and district stay empty until the general definitions set them.
-- ---------------------------------------------------------------------
INSERT INTO RTANIM (VER, KURUM, BFORM, UDUR, ONIZ, IZL, EMAIL, LOGO, GDUR,
    GBHES, KENAR, BASKAN, UNV, BASKAN1, UNV1, ACIK, ONYDUR, TUR,
    MEMUR1, MUNV1, MEMUR2, MUNV2, MEMUR3, MUNV3, NVIUSR, NVIPSWD,
    ILKD, ILCEKD)
VALUES ('23.001', 'ÖRNEK BELEDİYESİ', '', '0', '', '', '', NULL, '',
    '', NULL, '', '', '', '', '', '0', '1',
    '', '', '', '', '', '', '', '',
    NULL, NULL);

-- ---------------------------------------------------------------------
-- Licence categories. The codes 1 and 2 are the ones the petrol-station
-- window stores in ISACMA.SNF as well.
-- ---------------------------------------------------------------------
INSERT INTO RTUR (TKOD, TUR) VALUES (1, 'Sıhhi Müessese');
INSERT INTO RTUR (TKOD, TUR) VALUES (2, 'Gayrısıhhi Müessese');
INSERT INTO RTUR (TKOD, TUR) VALUES (3, 'Umuma Açık İstirahat ve Eğlence Yeri');

-- ---------------------------------------------------------------------
-- Service user TEZU, user number 1. Initial password "TEZU", stored
-- scrambled (each Windows-1254 code plus 5 plus its position), see
-- data/scramble_initial_password.py.
-- ---------------------------------------------------------------------
INSERT INTO USERS (USR, HNO, PSSWD, ACIK, ACIK1)
VALUES ('TEZU', 1, 'ZLb^', 'SERVİS KULLANICISI', 'SİSTEM YÖNETİCİSİ');

-- ---------------------------------------------------------------------
-- Rights of user 1: every form key, every right. New users copy this
-- set of keys.
-- ---------------------------------------------------------------------
-- 1 Sicil Kayıtları
INSERT INTO RIGHTS (HNO, KOD, G, K, D, S) VALUES (1, 1, 'E', 'E', 'E', 'E');
-- 2 Sicil No Değiştirme
INSERT INTO RIGHTS (HNO, KOD, G, K, D, S) VALUES (1, 2, 'E', 'E', 'E', 'E');
-- 3 Kira Sözleşme Kayıtları
INSERT INTO RIGHTS (HNO, KOD, G, K, D, S) VALUES (1, 3, 'E', 'E', 'E', 'E');
-- 4 Ç.T.V. Mükellef Kayıtları
INSERT INTO RIGHTS (HNO, KOD, G, K, D, S) VALUES (1, 4, 'E', 'E', 'E', 'E');
-- 11 Kira Tahakkuk Fişleri
INSERT INTO RIGHTS (HNO, KOD, G, K, D, S) VALUES (1, 11, 'E', 'E', 'E', 'E');
-- 12 İlan/Reklam Tahakuk Fişleri
INSERT INTO RIGHTS (HNO, KOD, G, K, D, S) VALUES (1, 12, 'E', 'E', 'E', 'E');
-- 13 Ç.T.V Tahakkuk Fişleri
INSERT INTO RIGHTS (HNO, KOD, G, K, D, S) VALUES (1, 13, 'E', 'E', 'E', 'E');
-- 14 W.Q.E Tahakkuk Fişleri
INSERT INTO RIGHTS (HNO, KOD, G, K, D, S) VALUES (1, 14, 'E', 'E', 'E', 'E');
-- 15 Kira Tahakkuk Aktarma
INSERT INTO RIGHTS (HNO, KOD, G, K, D, S) VALUES (1, 15, 'E', 'E', 'E', 'E');
-- 16 İlan/Reklam Aktarma
INSERT INTO RIGHTS (HNO, KOD, G, K, D, S) VALUES (1, 16, 'E', 'E', 'E', 'E');
-- 17 Ç.T.V. Aktarma
INSERT INTO RIGHTS (HNO, KOD, G, K, D, S) VALUES (1, 17, 'E', 'E', 'E', 'E');
-- 18 İhbarname Dökümleri
INSERT INTO RIGHTS (HNO, KOD, G, K, D, S) VALUES (1, 18, 'E', 'E', 'E', 'E');
-- 21 Tahsilat İşlemi
INSERT INTO RIGHTS (HNO, KOD, G, K, D, S) VALUES (1, 21, 'E', 'E', 'E', 'E');
-- 22 Tahsilat İptal İşlemi
INSERT INTO RIGHTS (HNO, KOD, G, K, D, S) VALUES (1, 22, 'E', 'E', 'E', 'E');
-- 23 Vezne Tahsilat İşlemleri
INSERT INTO RIGHTS (HNO, KOD, G, K, D, S) VALUES (1, 23, 'E', 'E', 'E', 'E');
-- 31 Liste ve Raporlar
INSERT INTO RIGHTS (HNO, KOD, G, K, D, S) VALUES (1, 31, 'E', 'E', 'E', 'E');
-- 41 Genel Tanımlar
INSERT INTO RIGHTS (HNO, KOD, G, K, D, S) VALUES (1, 41, 'E', 'E', 'E', 'E');
-- 42 Hesap Tanımları
INSERT INTO RIGHTS (HNO, KOD, G, K, D, S) VALUES (1, 42, 'E', 'E', 'E', 'E');
-- 43 Mahalle Tanımları
INSERT INTO RIGHTS (HNO, KOD, G, K, D, S) VALUES (1, 43, 'E', 'E', 'E', 'E');
-- 44 Gayrimenkul Tanımları
INSERT INTO RIGHTS (HNO, KOD, G, K, D, S) VALUES (1, 44, 'E', 'E', 'E', 'E');
-- 45 Gayrimenkul Tür Tanımları
INSERT INTO RIGHTS (HNO, KOD, G, K, D, S) VALUES (1, 45, 'E', 'E', 'E', 'E');
-- 46 Reklam Grubu Tanımları
INSERT INTO RIGHTS (HNO, KOD, G, K, D, S) VALUES (1, 46, 'E', 'E', 'E', 'E');
-- 47 Ç.T.V. Bina Grubu Tanımları (workplace types)
INSERT INTO RIGHTS (HNO, KOD, G, K, D, S) VALUES (1, 47, 'E', 'E', 'E', 'E');
-- 48 Gecikme Faizi Tanımları
INSERT INTO RIGHTS (HNO, KOD, G, K, D, S) VALUES (1, 48, 'E', 'E', 'E', 'E');
-- 49 Kullanıcı Tanımları
INSERT INTO RIGHTS (HNO, KOD, G, K, D, S) VALUES (1, 49, 'E', 'E', 'E', 'E');
-- 50 Şifre Değiştirme
INSERT INTO RIGHTS (HNO, KOD, G, K, D, S) VALUES (1, 50, 'E', 'E', 'E', 'E');
-- 51 İşlem İzleyici
INSERT INTO RIGHTS (HNO, KOD, G, K, D, S) VALUES (1, 51, 'E', 'E', 'E', 'E');
-- 52 Vezne Tanımları
INSERT INTO RIGHTS (HNO, KOD, G, K, D, S) VALUES (1, 52, 'E', 'E', 'E', 'E');
