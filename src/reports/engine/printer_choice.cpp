/*
 * Records the settings a print dialog leaves on a QPrinter as plain values and sets them again on
 * another printer. choosePrinter returns nothing when the dialog is not accepted; applyTo converts
 * the stored ints back to QPrinter enums.
 */
#include "printer_choice.h"

#include <QPrintDialog>
#include <QPrinter>

namespace reports::engine {

PrinterChoice PrinterChoice::of(const QPrinter& printer) {
    PrinterChoice c;
    // A PDF target keeps only its file name and a native one only its printer name, so applyTo can
    // tell which to restore.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        c.outputFileName = printer.outputFileName();
    else
        c.printerName = printer.printerName();
    c.copies = printer.copyCount();
    c.collate = printer.collateCopies();
    c.duplex = int(printer.duplex());
    c.colorMode = int(printer.colorMode());
    c.pageOrder = int(printer.pageOrder());
    c.printRange = int(printer.printRange());
    c.fromPage = printer.fromPage();
    c.toPage = printer.toPage();
    c.paperSource = int(printer.paperSource());
    return c;
}

void PrinterChoice::applyTo(QPrinter& printer) const {
    // With neither name set the printer keeps its current output; the remaining settings are
    // applied either way.
    if (!outputFileName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(outputFileName);
    } else if (!printerName.isEmpty()) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(printerName);
    }
    printer.setCopyCount(copies);
    printer.setCollateCopies(collate);
    printer.setDuplex(QPrinter::DuplexMode(duplex));
    printer.setColorMode(QPrinter::ColorMode(colorMode));
    printer.setPageOrder(QPrinter::PageOrder(pageOrder));
    printer.setPrintRange(QPrinter::PrintRange(printRange));
    printer.setFromTo(fromPage, toPage);
    printer.setPaperSource(QPrinter::PaperSource(paperSource));
}

std::optional<PrinterChoice> choosePrinter(QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return PrinterChoice::of(printer);
}

} // namespace reports::engine
