/*
 * Decides which controls the connection and callback pages show or enable, as sets of ids computed
 * without touching a window. For each page one function gives the full set and another the part
 * that fits the current choice, and the caller applies the result.
 */
#include "EntryPageRules.h"

#include "AddrBookEntry.h"
#include "resources/WizardResource.h"

namespace {

const std::set<int> kModemControls = {IDC_COUNTRY_LABEL, IDC_COUNTRY, IDC_AREA_LABEL, IDC_AREA_CODE,
                                      IDC_PHONE_LABEL, IDC_PHONE};
// The connection page's telephone fields plus the choice of the callback modem.
const std::set<int> kCallbackModemControls = {IDC_CALLBACK_MODEM_LABEL, IDC_CALLBACK_MODEM, IDC_COUNTRY_LABEL,
                                              IDC_COUNTRY, IDC_AREA_LABEL, IDC_AREA_CODE, IDC_PHONE_LABEL,
                                              IDC_PHONE};
const std::set<int> kCallbackTcpControls = {IDC_TCP_LABEL, IDC_NAME_EDIT, IDC_CALLBACK_ADVANCED};

void AddAll(std::set<int>& to, const std::set<int>& from)
{
    to.insert(from.begin(), from.end());
}

} // namespace

const std::set<int>& ConnectionTypeControls()
{
    // Must contain every id that ConnectionControlsShown can return, since ShowControlSet passes
    // over ids missing here. The set is built once, on the first call.
    static const std::set<int> all = {IDC_COMPUTER_NAME_LABEL, IDC_PHONE_LABEL, IDC_TCP_LABEL, IDC_ADVANCED,
                                      IDC_AREA_LABEL, IDC_PHONE, IDC_NAME_EDIT, IDC_AREA_CODE, IDC_COUNTRY,
                                      IDC_COUNTRY_LABEL, IDC_DEVICE_PROPERTIES, IDC_BAUD_LABEL, IDC_BAUD_RATE,
                                      IDC_IGNORE_CD, IDC_BAUD_NOTE};
    return all;
}

std::set<int> ConnectionControlsShown(BYTE deviceType)
{
    switch (deviceType) {
    case kDeviceModem: {
        // A copy, because the shared set is const and the properties button belongs to this page
        // only.
        std::set<int> shown = kModemControls;
        shown.insert(IDC_DEVICE_PROPERTIES);
        return shown;
    }
    case kDeviceTcpIp:
        // TCP/IP and SPX share the one edit field and differ in its label; only TCP/IP has the
        // port button.
        return {IDC_TCP_LABEL, IDC_NAME_EDIT, IDC_ADVANCED};
    case kDeviceSpx:
        return {IDC_COMPUTER_NAME_LABEL, IDC_NAME_EDIT};
    case kDeviceDirectCable:
        return {IDC_BAUD_LABEL, IDC_BAUD_RATE, IDC_IGNORE_CD, IDC_BAUD_NOTE};
    default:
        // An unknown type, such as the 0 a new page starts with if no device type has that value,
        // hides all the fields.
        return {};
    }
}

const std::set<int>& CallbackChoiceControls()
{
    // The lambda runs once and joins the general controls with both groups that depend on the via
    // choice.
    static const std::set<int> all = [] {
        std::set<int> ids = {IDC_CALLBACK_PROMPT_EACH, IDC_CALLBACK_ALWAYS, IDC_CALLBACK_TIMEOUT,
                             IDC_CALLBACK_TIMEOUT_LABEL, IDC_CALLBACK_VIA_LABEL, IDC_CALLBACK_VIA_MODEM,
                             IDC_CALLBACK_VIA_TCP, IDC_CALLBACK_VIA_SPX};
        AddAll(ids, kCallbackModemControls);
        AddAll(ids, kCallbackTcpControls);
        return ids;
    }();
    return all;
}

// Works from the full set down for visibility and from nothing up for enabling. With a request,
// nPrompt 1 and nVia 1, the 8 modem ids are dropped from the 19, and the remaining 11 are all
// enabled.
CallbackControls CallbackControlStates(BOOL bRequest, int nPrompt, int nVia)
{
    CallbackControls states;
    // Visibility follows the via choice alone; the rest always shows.
    states.shown = CallbackChoiceControls();
    // Any value other than 0 or 1 removes both groups and leaves the 8 general controls.
    if (nVia != 0)
        for (int id : kCallbackModemControls)
            states.shown.erase(id);
    if (nVia != 1)
        for (int id : kCallbackTcpControls)
            states.shown.erase(id);
    // Without a request nothing is enabled, though the fields of the via choice stay visible.
    if (!bRequest)
        return states;
    states.enabled = {IDC_CALLBACK_PROMPT_EACH, IDC_CALLBACK_ALWAYS, IDC_CALLBACK_TIMEOUT, IDC_CALLBACK_TIMEOUT_LABEL};
    // The via buttons and their fields become usable only with prompt choice 1.
    if (nPrompt != 1)
        return states;
    AddAll(states.enabled, {IDC_CALLBACK_VIA_LABEL, IDC_CALLBACK_VIA_MODEM, IDC_CALLBACK_VIA_TCP, IDC_CALLBACK_VIA_SPX});
    if (nVia == 1)
        AddAll(states.enabled, kCallbackTcpControls);
    else if (nVia == 0)
        AddAll(states.enabled, kCallbackModemControls);
    return states;
}
