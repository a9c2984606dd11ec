// Stand-in for the population-registry plug-in, for the tests only. Started as NVI.EXE (version 1)
// or Mernis.Kps.Sample.Net.WCF.EXE (version 2) with the user name, the password and the identity
// number; writes NVI.TXT in its working folder in the layout of its version, in Windows-1254, and
// ARGS.TXT with its arguments. Some identity numbers ask for particular answers (see below).
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    const std::string self = argv[0];
    const bool v2 = self.find("Mernis") != std::string::npos;
    if (FILE* args = std::fopen("ARGS.TXT", "wb")) {
        for (int i = 1; i < argc; ++i)
            std::fprintf(args, i > 1 ? " %s" : "%s", argv[i]);
        std::fclose(args);
    }
    const std::string tck = argc > 3 ? argv[3] : "";
    if (tck == "66666666666") { // no answer at all
        std::remove("NVI.TXT");
        return 0;
    }
    if (tck == "55555555555") std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // a slow registry

    std::vector<std::string> lines;
    if (tck == "00000000000") {
        lines = {"HK1:1", "K\xDD\xDE\xDD BULUNAMADI"}; // KİŞİ BULUNAMADI
    } else {
        const std::string answered = tck == "11111111111" ? "22222222222" : tck; // an old answer
        const std::string date = tck == "44444444444" ? "5 Kas\xFDm 1980" : "05/11/1980 00:00:00";
        const bool noAddress = tck == "33333333333";
        lines = {"HK1:0",
                 "",
                 answered,
                 "AY\xDE"
                 "E",
                 "YILDIZ",
                 "MEHMET",
                 "FATMA"};
        if (v2)
            lines.push_back("Bekar");
        else
            lines.insert(lines.end(), {"x", "x", "x", "x"});
        lines.insert(lines.end(),
                     {date, "Kad\xFDn", "KONYA", "00123", "00045", "MERAM", "00077", "ANKARA", "06",
                      "\xC7"
                      "ANKAYA",
                      "64", "x"});
        if (noAddress) {
            lines.insert(lines.end(), {"HK2:1", "ADRES B\xDDLG\xDDS\xDD YOK"});
        } else {
            lines.insert(lines.end(), {"HK2:0", ""});
            if (v2) lines.push_back("x");
            lines.insert(lines.end(), {"ANKARA", "06",
                                       "\xC7"
                                       "ANKAYA",
                                       "64"});
            if (v2) lines.insert(lines.end(), {"YEN\xDDMAHALLE", "7", "KAVAKLI"});
            lines.insert(lines.end(), {"K\xDCLT\xDCR", "1234", "ATAT\xDCRK BULVARI", "5678", "12", "3"});
        }
    }
    FILE* out = std::fopen("NVI.TXT", "wb");
    if (!out) return 2;
    for (const std::string& l : lines)
        std::fprintf(out, "%s\r\n", l.c_str());
    std::fclose(out);
    return 0;
}
