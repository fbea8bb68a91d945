.pragma library

// Rows of the serial-port and network property browsers, shared by the
// settings panels and the wizard pages. Each row's fieldId is its row
// number, which the editors report back.

// The serial rows of the current port; limits gives the communication
// address the range the port takes.
function serialRows(p, limits) {
    var address = { fieldId: 2, name: qsTr("Comm. Address"), type: "int", "default": p.currentCommAddress }
    if (limits) {
        address.minimum = p.minimumCommAddress
        address.maximum = p.maximumCommAddress
    }
    return [
        // Fixed text whatever the port's label says, even "text" or "combo".
        { fieldId: 0, name: qsTr("Name"), type: "label", value: p.name },
        { fieldId: 1, name: qsTr("Type"), type: "combo", values: p.optionsForValues(p.types), "default": p.currentType },
        address,
        { fieldId: 3, name: qsTr("Baud Rate"), type: "combo", values: p.optionsForValues(p.baudRates),
          "default": p.currentBaudRate },
        { fieldId: 4, name: qsTr("Data Bits"), type: "combo", values: p.optionsForValues(p.dataBits),
          "default": p.currentDataBits },
        { fieldId: 5, name: qsTr("Flow Control"), type: "combo", values: p.optionsForValues(p.flowControl),
          "default": p.currentFlowControl },
        { fieldId: 6, name: qsTr("Parity"), type: "combo", values: p.optionsForValues(p.parity),
          "default": p.currentParity },
        { fieldId: 7, name: qsTr("Stop Bits"), type: "combo", values: p.optionsForValues(p.stopBits),
          "default": p.currentStopBits }
    ]
}

// The live state of the selected interface (its status, its address as
// DHCP gave it), as the information rows show it: a presenter with no
// source for it answers nothing, and nothing is connected then.
function liveTexts(p) {
    var status = p.activeStatus()
    var ip = p.activeIP()
    return { status: status !== "" ? status : qsTr("not connected"), ip: ip !== "" ? ip : qsTr("not connected") }
}

// Writes a serial row's value to its presenter property.
function writeSerial(p, row, value) {
    switch (row) {
    case 1: p.currentType = value; break
    case 2: p.currentCommAddress = value; break
    case 3: p.currentBaudRate = value; break
    case 4: p.currentDataBits = value; break
    case 5: p.currentFlowControl = value; break
    case 6: p.currentParity = value; break
    case 7: p.currentStopBits = value; break
    }
}

// The network rows of the selected interface, by its kind.
function networkRows(p) {
    if (p.type === 1) {
        return [
            { fieldId: 0, name: qsTr("Status"), type: "combo", values: p.optionsForValues(p.statuses),
              "default": p.currentStatus, params: p.canStatusReadOnly ? "readOnly" : "" },
            // The setter's limits: the row refuses what the setter would.
            { fieldId: 1, name: qsTr("Bitrate"), type: "int", "default": p.currentBitrate,
              minimum: p.minimumBitrate, maximum: p.maximumBitrate,
              params: p.bitRateReadOnly ? "readOnly" : "" }
        ]
    }
    return [
        { fieldId: 0, name: qsTr("Status"), type: "combo", values: p.optionsForValues(p.statuses),
          "default": p.currentStatus },
        { fieldId: 1, name: qsTr("MAC"), type: "macaddress", "default": p.mac, params: "readOnly" },
        { fieldId: 2, name: qsTr("Method"), type: "combo", values: p.optionsForValues(p.ipConfigs),
          "default": p.currentIpConfig },
        // The addresses are judged by the presenter's rule, as its setters
        // and the import judge them.
        { fieldId: 3, name: qsTr("IP Address"), type: "ipv4", "default": p.currentIpAddr,
          visibilitySetting: 2, visibilityValue: 1, rule: p, ruleKey: "IpAddr" },
        { fieldId: 4, name: qsTr("Net Mask"), type: "netmask", "default": p.currentNetMask,
          visibilitySetting: 2, visibilityValue: 1, rule: p, ruleKey: "Netmask" },
        { fieldId: 5, name: qsTr("Gateway"), type: "ipv4", "default": p.currentGateway,
          visibilitySetting: 2, visibilityValue: 1, rule: p, ruleKey: "Gateway" }
    ]
}

// Row visibility by row number, from the rows' defaults.
function networkVisibility(rows) {
    var shown = []
    for (var i = 0; i < rows.length; ++i) {
        var ref = rows[i].visibilitySetting
        shown.push(ref === undefined || Number(rows[ref]["default"]) === Number(rows[i].visibilityValue))
    }
    return shown
}

// The rows shown after the row "changed" took a new value.
function updateVisibility(rows, shown, changed, value) {
    var result = shown.slice()
    for (var i = 0; i < rows.length; ++i)
        if (rows[i].visibilitySetting === changed)
            result[i] = Number(value) === Number(rows[i].visibilityValue)
    return result
}
