// Printing: the received text goes raw to the default printer's port, or,
// when the system names no printer port, to the CUPS default destination as
// one plain-text job that prints when printing is switched off.
#include "app/capture.h"
#include "app/counted_box.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "app/menu_ids.h"
#include "app/menu_items.h"
#include "platform/comm/comm.h"
#include "platform/msgbox/msgbox.h"
#include "platform/print/print.h"
#include "platform/profile/profile.h"
#include "settings/parmdata.h"
#include "util/bounded_copy.h"
#include "util/comma_fields.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr UINT PrinterQueueSize = 4096;
// What the print queue shows for the job.
constexpr char JobTitle[] = "Corvel/3.1 received text";
constexpr char Enabled[] = "Printing enabled, to stop toggle Print menu item.";

// The platform's reason as the end of a sentence.
std::string Sentence(const std::string& reason) {
    return reason.empty() || std::string(".?!").find(reason.back()) == std::string::npos
               ? reason + "."
               : reason;
}

void StartPortPrinting(HWND window, const char* port) {
    const int id = OpenComm(port, 0, PrinterQueueSize);
    if (id < 0) {
        std::fprintf(stderr, "corvel31: cannot open the printer port \"%s\": %s\n", port,
                     CommLastErrorText());
        CountedMessageBox(window, "Unable to allocate printer port.", port, MB_OK);
        return;
    }
    idPrinter = static_cast<std::int16_t>(id);
    SetChecked(CM_Print, true);
    CountedMessageBox(window, Enabled, port, MB_OK);
}

void StartJobPrinting(HWND window) {
    const HPJOB job = OpenJob(JobTitle);
    if (job < 0) {
        std::fprintf(stderr, "corvel31: cannot print: %s\n", SpoolErrorText());
        const std::string text = "Unable to print: " + Sentence(SpoolErrorText());
        CountedMessageBox(window, text.c_str(), "Print", MB_OK | MB_ICONSTOP);
        return;
    }
    hPrintJob = job;
    SetChecked(CM_Print, true);
    CountedMessageBox(window, Enabled, JobDestination(job), MB_OK);
}

// Ends the print job; false when it did not end well (SpoolErrorText says why).
bool EndPrintJob() {
    const HPJOB job = hPrintJob;
    hPrintJob = 0;
    return CloseJob(job) > 0;
}

} // namespace

// The port is empty when the entry has fewer than two commas.
void GetDefPrinterPort() {
    char device[80];
    GetProfileString("windows", "device", "", device, sizeof device);
    const char* port = CutAtComma(CutAtComma(device));
    if (!port)
        port = "";
    if (std::strlen(port) < 10)
        BoundedCopy(tncparms.corvelparms.DefPrinterPort, port);
}

void TMainWindow::CMPrint(RTMessage) {
    if (IsChecked(CM_Print)) {
        SetChecked(CM_Print, false);
        StopPrinting(HWindow);
        return;
    }
    GetDefPrinterPort();
    const char* port = tncparms.corvelparms.DefPrinterPort;
    if (*port)
        StartPortPrinting(HWindow, port);
    else
        StartJobPrinting(HWindow);
}

void WriteToPrinter(const char* text, unsigned count) {
    if (idPrinter >= 0)
        WriteComm(idPrinter, text, static_cast<int>(count));
    if (hPrintJob <= 0 || WriteSpool(hPrintJob, text, static_cast<int>(count)) >= 0)
        return;
    const std::string why = SpoolErrorText();
    SetChecked(CM_Print, false);
    EndPrintJob();
    const std::string message = "Cannot print any more: " + Sentence(why) +
                                "\n\nPrinting is switched off; the print job is not printed.";
    CountedMessageBox(hwndMainWindow, message.c_str(), "Printing stopped", MB_OK | MB_ICONSTOP);
}

void StopPrinting(HWND window) {
    if (idPrinter >= 0) {
        // What the printer has not taken yet is dropped, not waited for.
        FlushComm(idPrinter, 0);
        CloseComm(idPrinter);
        idPrinter = -1;
    }
    if (hPrintJob <= 0 || EndPrintJob())
        return;
    if (!window) {
        std::fprintf(stderr, "corvel31: the print job could not be ended: %s\n", SpoolErrorText());
        return;
    }
    // The server may yet have all of it: whether it prints is not known.
    const std::string message =
        "The print job could not be ended: " + Sentence(SpoolErrorText()) + " It may not print.";
    CountedMessageBox(window, message.c_str(), "Printing stopped", MB_OK | MB_ICONSTOP);
}

std::string PrintingTo() {
    if (hPrintJob > 0)
        return JobDestination(hPrintJob);
    if (idPrinter >= 0)
        return std::string(BoundedText(tncparms.corvelparms.DefPrinterPort,
                                       sizeof tncparms.corvelparms.DefPrinterPort));
    return {};
}
