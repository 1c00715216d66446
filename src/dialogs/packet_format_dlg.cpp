/*
 * Describes the Packet Format dialog as a table of two decimal-text numbers, each with its range
 * and TNC command word, and four switches, which TParameterDlg shows, checks and sends.
 */
#include "dialogs/packet_format_dlg.h"

#include "settings/parmdata.h"

namespace {
// Both bounds are inclusive, so Paclen accepts 0 to 255 and Maxframe 1 to 7.
constexpr NumberParameter Numbers[] = {
    {370, "&Paclen:", tncparms.packetformat.Paclen, 0, 255, "Paclen"},
    {371, "&Maxframe:", tncparms.packetformat.Maxframe, 1, 7, "Maxframe"},
};
constexpr SwitchParameter Switches[] = {
    {375, "&8Bitconv", &tncparms.packetformat.Bitconv, "8Bitconv"},
    {376, "A&crpack", &tncparms.packetformat.Acrpack, "Acrpack"},
    {377, "Alf&pack", &tncparms.packetformat.Alfpack, "Alfpack"},
    {378, "&Ilfpack", &tncparms.packetformat.Ilfpack, "Ilfpack"},
};
// The texts span keeps its empty default, so OK handles the numbers and then the switches.
constexpr ParameterTable PacketFormatTable{Numbers, Switches};
} // namespace

TPacketFormatDlg::TPacketFormatDlg(TWindow* AParent, LPCSTR AName)
    : TParameterDlg(AParent, AName, PacketFormatTable) {}
