#pragma once

#include <QString>
#include <optional>

class QPrinter;
class QWidget;

namespace reports::engine {

// The printer and the settings the clerk chose in the printer selection dialog, kept so that a
// document shown afterwards prints to them without asking again. The paper and its margins are
// not part of it: every layout brings its own.
struct PrinterChoice {
    QString printerName;
    // Printing to a file instead of a printer ("Dosyaya yazdır"): the PDF file's name.
    QString outputFileName;
    int copies = 1;
    bool collate = true;
    // QPrinter's duplex, colour mode, page order, page range and paper source values.
    int duplex = 0;
    int colorMode = 1;
    int pageOrder = 0;
    int printRange = 0;
    int fromPage = 0;
    int toPage = 0;
    int paperSource = 6;

    static PrinterChoice of(const QPrinter& printer);
    void applyTo(QPrinter& printer) const;
};

// The printer selection dialog: the chosen printer, or nothing when the clerk cancelled it.
std::optional<PrinterChoice> choosePrinter(QWidget* parent);

} // namespace reports::engine
