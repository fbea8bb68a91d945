pragma Singleton
import QtQuick 2.4

// The look of the whole interface: colours, fonts, sizes, durations and image
// names, grouped in the branches header, body, drawer and footer. Components
// read these by path (Skin.body.panelButton.fontSize); a branch may be
// handed on as a whole to a component's "skin" property.
QtObject {
    id: skin

    // Emitted when another skin is chosen.
    signal changed()

    // Name of the current skin; its images live in its own folder when the
    // skin ships them, else the built-in ones are used.
    property string name: "default"
    readonly property var knownSkins: ["default"]
    readonly property string imageSource: "qrc:/QelSkin/skins/"
                                          + (knownSkins.indexOf(name) >= 0 ? name : "default") + "/images/"

    function setSkin(skinName) {
        var next = skinName ? String(skinName) : "default"
        if (next === name)
            return
        name = next
        changed()
    }
    function imagePath(file) {
        return file ? imageSource + file : ""
    }
    function panelHeaderButtonSkin() {
        return headerButton
    }
    function panelHeaderToggleSwitchSkin() {
        return headerToggleSwitch
    }

    readonly property string fontName: "DejaVu Sans"
    readonly property string fontNameBold: "DejaVu Sans"
    readonly property color textColor: "#FFFFFF"
    readonly property color dimTextColor: "#9AA7B0"
    // Text of a control that cannot be used: dimmer than any label.
    readonly property color disabledTextColor: "#5C6770"
    readonly property color accentColor: "#2F8FD8"
    readonly property color backgroundColor: "#1E2A33"
    readonly property color panelColor: "#26343F"
    readonly property color lineColor: "#4A5A66"
    readonly property color okColor: "#3DAE49"
    readonly property color warningColor: "#F0A30A"
    readonly property color faultColor: "#D9262C"
    readonly property color unknownColor: "#8C8C8C"

    function oneLineSymbol(w, h) {
        return {
            width: w, height: h,
            unknownState: "OneLineUnknown.png", normal: "OneLineNormal.png",
            warning: "OneLineWarning.png", critical: "OneLineCritical.png",
            unknownStateSelected: "OneLineUnknownSelected.png", normalSelected: "OneLineNormalSelected.png",
            warningSelected: "OneLineWarningSelected.png", criticalSelected: "OneLineCriticalSelected.png"
        }
    }

    function headerTab(icon) {
        return { icon: icon, background: "", selectedBackground: "TabSelected.png",
                 fontColor: dimTextColor, selectedFontColor: textColor, fontSize: 13 }
    }

    readonly property var headerButton: ({
        width: 80, height: 32, color: panelColor, selectedColor: accentColor,
        fontColor: textColor, selectedFontColor: textColor, fontSize: 14, fontWeight: Font.Normal,
        fontName: fontName, disabledColor: "#3A4650", disabledFontColor: dimTextColor,
        disabledButtonOpacity: 0.4, radius: 3, borderWidth: 1, borderColor: lineColor,
        iconSize: 20, padding: 10, navigationIcon: "NavigationArrow.png"
    })

    readonly property var headerToggleSwitch: ({
        height: 28, radius: 14, color: panelColor, readOnlyColor: "#3A4650",
        borderWidth: 1, borderColor: lineColor, separatorWidth: 2, separatorColor: lineColor,
        button: { padding: 3, width: 40, fontColor: textColor, selectedColor: accentColor, fontSize: 12 }
    })

    property var header: ({
        defaultFontName: fontName,
        defaultFontNameBold: fontNameBold,
        defaultFontWeight: Font.Normal,
        height: 60,
        color: "#15202A",
        dateTimeStamp: { fontSize: 14, fontColor: textColor, fontName: fontName, dateFormat: "yyyy-MM-dd",
                         timeFormat: "HH:mm:ss", updateInterval: 1000, closeBtn: "Close.png",
                         editorWidth: 420, editorPadding: 12, editorSpacing: 10, editorColor: panelColor },
        tabBar: { height: 48, fontSize: 16, fontColor: dimTextColor, selectedFontColor: textColor,
                  color: "#15202A", selectedColor: panelColor, underlineColor: accentColor,
                  underlineHeight: 3, spacing: 2, tabWidth: 80, iconSize: 32, separatorWidth: 2,
                  separatorColor: lineColor, selectedBackground: "TabSelected.png", alarmIndicatorSize: 18,
                  statusIcon: "TabStatus.png", settingsIcon: "TabSettings.png", serviceIcon: "TabService.png",
                  lockIcon: "TabLock.png", lockIconSelected: "TabLockSelected.png",
                  tab: { statusMessage: { normalBgColor: okColor, alarmBgColor: warningColor,
                                          faultBgColor: faultColor, width: 220, borderWidth: 2, radius: 6,
                                          gradient: true, normalIcon: "StatusNormal.png",
                                          alarmIcon: "StatusWarning.png", faultIcon: "StatusCritical.png",
                                          interval: 4000, fontSize: 13, margin: 6, iconSize: 20 } },
                  statusTab: headerTab("TabStatus.png"), operateTab: headerTab("TabOperate.png"),
                  setupTab: headerTab("TabSettings.png"), serviceTab: headerTab("TabService.png"),
                  searchTab: headerTab("TabSearch.png"), loginTab: headerTab("TabLogin.png"),
                  logoutTab: headerTab("TabLogout.png") },
        menuButton: { width: 56, icon: "Menu.png" },
        separator: { width: 2, color: lineColor, margin: 4 },
        orsanaServices: { width: 80, fontSize: 11 },
        orsanaServicesIndicator: { on: "OrsanaOn.png", off: "OrsanaOff.png" },
        search: { closeIcon: "Close_Search.png", closeSize: 32, fieldHeight: 36 },
        operationMode: { size: 40, normal: "ModeNormal.png", eco: "ModeEco.png", enhanced: "ModeEnhanced.png",
                         frequency: "ModeFrequency.png", regeneration: "ModeRegeneration.png",
                         service: "ModeService.png" }
    })

    property var body: ({
        width: 1024,
        height: 768,
        panelPadding: 10,
        panelRightPadding: 20,
        panelTopPadding: 10,
        screenSpacing: 10,
        backgroundImage: "Background.png",
        color: backgroundColor,
        shutdownDialog: { icon: "red-power-icon.png", interval: 1000 },

        text: { fontSize: 16, fontColor: textColor, fontWeight: Font.Normal, disabledFontColor: dimTextColor,
                fontName: fontName },
        bodyText: { fontSize: 16, color: textColor },
        header1Text: { fontSize: 24, fontWeight: Font.DemiBold, fontName: fontName, color: textColor },

        baseButton: { pressedImageScale: 0.9, pressedAnimationDuration: 100 },
        panelButton: {
            width: 120, height: 44, color: "#33414C", selectedColor: accentColor,
            fontColor: textColor, selectedFontColor: textColor, fontSize: 16, fontWeight: Font.Normal,
            fontName: fontName, disabledColor: "#2A333A", disabledFontColor: disabledTextColor,
            disabledButtonOpacity: 0.4, radius: 4, borderWidth: 1, borderColor: lineColor,
            iconSize: 24, padding: 12, navigationIcon: "NavigationArrow.png"
        },
        activePanelButton: {
            width: 120, height: 44, color: "#33414C", selectedColor: accentColor,
            fontColor: textColor, selectedFontColor: textColor, fontSize: 16, fontWeight: Font.DemiBold,
            fontName: fontName, disabledColor: "#2A333A", disabledFontColor: disabledTextColor,
            disabledButtonOpacity: 0.4, radius: 4, borderWidth: 1, borderColor: accentColor,
            iconSize: 24, padding: 12, navigationIcon: "NavigationArrow.png", activeColor: accentColor
        },
        panelButton2: {
            width: 140, height: 48, fontSize: 16, fontWeight: Font.Normal, fontColor: textColor,
            selectedFontColor: accentColor, disabledFontColor: dimTextColor, disabledButtonOpacity: 0.4,
            bgImage: "ButtonBackground.png", bgImageSelected: "ButtonBackgroundSelected.png", bgBorder: 6,
            iconSize: 24, padding: 12
        },
        panelButtonBox: { padding: 10, spacing: 12 },
        closePanelButton: {
            width: 40, height: 40, color: "transparent", selectedColor: accentColor,
            fontColor: textColor, selectedFontColor: textColor, fontSize: 16, fontWeight: Font.Normal,
            fontName: fontName, disabledColor: "transparent", disabledFontColor: dimTextColor,
            disabledButtonOpacity: 0.4, radius: 4, borderWidth: 0, borderColor: "transparent",
            iconSize: 24, padding: 8, navigationIcon: "NavigationArrow.png"
        },
        statusPanel: { closeIcon: "CloseButton.png", addIcon: "AddButton.png",
                       graphicIcon: "unit-oneline.png", textIcon: "event-log.png" },
        checkBox: { spacing: 8, indicatorSize: 20, radius: 3, borderWidth: 2, borderColor: lineColor,
                    color: "#FFFFFF", checkedColor: accentColor },
        toggleSwitch: {
            height: 36, radius: 18, color: panelColor, readOnlyColor: "#3A4650",
            borderWidth: 1, borderColor: lineColor, separatorWidth: 2, separatorColor: lineColor,
            button: { padding: 3, width: 56, fontColor: textColor, selectedColor: accentColor, fontSize: 14 },
            handle: { width: 56, radius: 15, color: accentColor }
        },
        sliderSwitch: { width: 120, height: 36, radius: 18, color: panelColor, sliderColor: accentColor,
                        sliderWidth: 44, fontColor: textColor, fontSize: 14, padding: 3 },
        comboBox: { width: 200, height: 40, color: panelColor, selectedColor: accentColor, fontSize: 16,
                    fontColor: textColor, borderWidth: 1, borderColor: lineColor, radius: 3,
                    listMaxHeight: 300, rowHeight: 40, arrowIcon: "ComboArrow.png", readOnlyColor: "#3A4650",
                    padding: 8,
                    popup: { visibleItemCount: 6, rowHeight: 40, color: "#33414C", selectedColor: accentColor,
                             separatorColor: lineColor, fontColor: textColor, fontSize: 16, borderWidth: 1,
                             borderColor: lineColor } },
        lineEdit: { width: 200, numericWidth: 120, height: 40, multilineHeight: 96, fontSize: 16,
                    fontColor: "#000000", color: "#FFFFFF", readOnlyColor: "#C8CDD1", readOnlyFontColor: "#4A5A66",
                    placeholderFontColor: "#8C8C8C", borderWidth: 1, borderColor: lineColor,
                    radius: 3, padding: 6, bottomPadding: 4 },
        keyboardInput: {
            width: 900, height: 480, color: panelColor, padding: 10, titleFontSize: 18, captionFontSize: 14,
            fontColor: textColor, spacing: 8, fieldHeight: 44, multilineFieldHeight: 120, fieldColor: "#FFFFFF",
            fieldFontColor: "#000000", fieldFontSize: 20, noticeFontColor: warningColor,
            keyboard: {
                width: 860, height: 280,
                button: {
                    bgColor: "#3C4A55", borderWidth: 1, borderColor: "#15202A", radius: 4,
                    fontColor: textColor, fontSize: 20, popperColor: "#226093",
                    key_styles: {
                        icon_backspace: "KeyBackspace.png", icon_shift: "KeyShift.png",
                        icon_return: "KeyReturn.png", text_space: "Space", text_plusminus: "+/-"
                    }
                }
            },
            text: { keyboardWidth: 860 },
            en_us: { keyboardWidth: 860 },
            numeric: { keyboardWidth: 360 },
            digits: { keyboardWidth: 360 },
            hex_numeric: { keyboardWidth: 480 }
        },
        listGrid: {
            rowHeight: 40, color: backgroundColor, bgColor: backgroundColor, alternateColor: true,
            altBgColor: "#22303A", bgColorSelected: "#35566F", selectedColor: accentColor,
            fontSize: 14, fontColor: textColor, selectedFontColor: textColor, lineColor: lineColor,
            scrollBarPadding: 4, checkBoxWidth: 32,
            rowSeparator: { enabled: true, height: 1, color: lineColor },
            delegate: { fontSize: 14, fontSizeMedium: 13, fontWeight: Font.Normal, fontName: fontName,
                        fontColor: textColor, selectedFontColor: "#FFFFFF" },
            header: { height: 36, color: "#15202A", fontSize: 14, fontColor: dimTextColor, fontWeight: Font.DemiBold,
                      fontName: fontName, separatorEnabled: true, separatorColor: lineColor,
                      sortAscendingIcon: "sortup.png", sortDescendingIcon: "sortdown.png" },
            headerMedium: { height: 30, color: "#15202A", fontSize: 12, fontColor: dimTextColor,
                            fontWeight: Font.DemiBold, fontName: fontName, separatorEnabled: true,
                            separatorColor: lineColor, sortAscendingIcon: "sortup.png",
                            sortDescendingIcon: "sortdown.png" }
        },
        treeGrid: { rowHeight: 40, indent: 20, color: backgroundColor, selectedColor: accentColor,
                    fontSize: 14, fontColor: textColor, expandedIcon: "NodeOpen.png", collapsedIcon: "NodeClosed.png",
                    bgColor: backgroundColor, bgColorSelected: "#35566F", altBgColor: "#22303A",
                    alternateColor: false, iconSize: 16, padding: 10,
                    rowSeparator: { enabled: true, height: 1, color: lineColor },
                    header: { separatorEnabled: true, separatorColor: lineColor },
                    delegate: { indentWidth: 20, fontSize: 14, fontName: fontName, fontWeight: Font.Normal,
                                fontColor: textColor, selectedFontColor: "#FFFFFF" } },
        scrollBar: { width: 8, color: "#55FFFFFF", backgroundColor: "#22FFFFFF", radius: 4, minimumHandleSize: 30,
                     hideDelay: 1000, padding: 2, borderWidth: 1, borderColor: "#33FFFFFF" },
        menu: { width: 220, rowHeight: 40, color: panelColor, selectedColor: accentColor, fontSize: 16,
                fontColor: textColor, subMenuIcon: "SubMenu.png", titleHeight: 44, titleColor: "#15202A",
                titleFontSize: 18, iconSize: 24, padding: 10, maxHeight: 480, hoverColor: "#35566F",
                separatorColor: lineColor, animationDuration: 250 },
        messageBox: { width: 480, minHeight: 200, color: panelColor, titleFontSize: 20, fontSize: 18,
                      fontColor: textColor, padding: 24, spacing: 16, buttonSpacing: 12, iconSize: 48,
                      extraFontSize: 14, extraFontColor: dimTextColor,
                      anchors: { leftMargin: 160, rightMargin: 160, topMargin: 180, bottomMargin: 180 } },
        panel: {
            color: panelColor, bgColor: panelColor, padding: 10, radius: 0, borderWidth: 0, borderColor: lineColor,
            overlayBorderWidth: 2, overlayBorderColor: accentColor,
            body: { gradient: true, bgColorTop: "#2B3B47", bgColorBottom: "#1E2A33", padding: 10 },
            header: { height: 44, color: "#15202A", padding: 10, spacing: 8, buttonSize: 28, subHeaderPadding: 6,
                      title: { fontSize: 18, fontColor: textColor, fontWeight: Font.DemiBold },
                      bgColorUnitTop: "#22303A", bgColorUnitBottom: "#15202A",
                      bgColorSystemTop: "#1F5F90", bgColorSystemBottom: "#15405F",
                      separatorEnabled: true, separator: { height: 1, color: lineColor },
                      subTitle: { fontSize: 11, fontColor: dimTextColor, fontExceptionColor: faultColor },
                      plusButton: { icon: "Plus.png", anchorLeft: false }, configureButton: { icon: "Configure.png" },
                      closeButton: { icon: "Close.png" },
                      grabber: { icon: "Grabber.png", iconPressed: "GrabberPressed.png" } },
            resizeHandle: { border: { width: 2, color: accentColor }, centerColor: accentColor, opacity: 0.15,
                            size: 12, color: accentColor, dragCircleColor: "#FFFFFF", dragCircleOpacity: 0.5,
                            deleteButtonPadding: 8 },
            tab: { selectedTextColor: textColor, unselectedTextColor: dimTextColor,
                   selectedLeft: "TabLeftSelected.png", selectedMiddle: "TabMiddleSelected.png",
                   selectedRight: "TabRightSelected.png", unselectedLeft: "TabLeft.png",
                   unselectedMiddle: "TabMiddle.png", unselectedRight: "TabRight.png",
                   tabOutlineHeight: 1, tabUnderlineHeight: 3, outlineColor: lineColor, underlineColor: accentColor }
        },
        flyout: { color: panelColor, bgColor: panelColor, borderColor: lineColor, borderWidth: 1, radius: 4,
                  arrowSize: 12, arrowWidth: 14, arrowHeight: 24, arrowTopMargin: 20, width: 320, height: 240,
                  titleFontSize: 18, fontColor: textColor, padding: 10, fogColor: "#80000000",
                  appearAnimationDuration: 200, headerButtonSize: 28,
                  bgGradient: [{ position: 0, color: "#2B3B47" }, { position: 1, color: "#1E2A33" }],
                  title: { height: 40, fontSize: 18, fontColor: textColor, fontWeight: Font.DemiBold } },
        expandablePanel: { headerHeight: 44, color: panelColor, headerColor: "#15202A", fontSize: 16,
                           fontColor: textColor, expandedIcon: "NodeOpen.png", collapsedIcon: "NodeClosed.png",
                           animationDuration: 200, padding: 8, rowSpacing: 6 },
        technicalSupport: { headerFontSize: 20, fontSize: 16, fontColor: textColor },
        infoPanel: { color: panelColor, fontSize: 14, fontColor: textColor, padding: 10, icon: "Info.png",
                     spacing: 4, headerFontSize: 16, headerFontColor: textColor },
        logViewToggle: { graphIcon: "ViewGraph.png", tableIcon: "ViewTable.png" },
        propertyBrowser: {
            rowHeight: 48, labelWidth: 300, color: backgroundColor, fontSize: 16, fontColor: textColor,
            propertyColumnWidth: 300, propertyRowHeight: 48, rowSpacing: 4,
            header: { height: 36, color: "#15202A", fontSize: 14, fontColor: dimTextColor },
            item: { height: 48, color: backgroundColor, alternateColor: "#22303A", separatorColor: lineColor,
                    fontSize: 16, fontColor: textColor, valueFontColor: dimTextColor, invalidFontColor: "red",
                    fontName: fontName, indentWidth: 20, padding: 8, editorSpacing: 8 }
        },
        parameterButtonSpacing: 10,
        parameterButton: { size: 96, icon: "ParameterFrame.png", labelInsideButton: false, showSubText: true,
                           fontSize: 14, fontColor: textColor, subFontSize: 12, subFontColor: dimTextColor,
                           spacing: 6 },
        progressSpinner: { radius: 24, ringWidth: 6, bgColorTop: accentColor, bgColorBottom: "#15202A" },
        sliderControl: { height: 44, grooveHeight: 6, grooveColor: lineColor, fillColor: accentColor,
                         handleSize: 24, handleColor: "#FFFFFF", fontSize: 16, fontColor: textColor,
                         buttonSize: 28, autoRepeatInterval: 100, ballSize: 24, spacing: 6, readOnlyHeight: 32,
                         minusIcon: "Minus.png", plusIcon: "Plus.png", labelFontSize: 11, labelFontColor: dimTextColor,
                         toolTip: { showInterval: 300, hideInterval: 2000, fadeInDuration: 150, fadeOutDuration: 300,
                                    width: 64, height: 28, color: "#33414C", fontSize: 14, fontColor: textColor } },
        tumbler: { width: 80, height: 150, rowHeight: 40, visibleItemCount: 3, color: panelColor,
                   fontSize: 20, fontColor: textColor, selectedFontColor: accentColor, disabledOpacity: 0.4,
                   lineColor: lineColor, arrowHeight: 16 },
        calendarPicker: {
            width: 220, height: 420, color: panelColor, iconSize: 32, spacing: 8, padding: 12,
            popupWidth: 420, gridHeight: 320,
            calendar: { monthFontSize: 20, monthFontName: fontName, monthFontWeight: Font.DemiBold,
                        monthFontColor: textColor, dayNameFontSize: 14, weekFontWeight: Font.Normal,
                        weekFontName: fontName, dayFontSize: 16, dayFontName: fontName, dayFontNameBold: fontNameBold,
                        dayFontColor: textColor, selectedFontColor: "#FFFFFF", todayFontColor: warningColor,
                        otherMonthFontColor: dimTextColor, weekDayColor: dimTextColor, weekEndColor: warningColor,
                        selectedBgColor: accentColor, todayBgColor: "#35566F", selectedTodayBgColor: "#1F5F90",
                        eventBgColor: "#3A4650", weekendEventBgColor: "#5A4630" }
        },
        coolingCapacityGauge: { normalColor: okColor, warningColor: warningColor, highColor: faultColor,
                                backgroundColor: "#15202A", tickLabelWidth: 44, barHeight: 18, fontSize: 12,
                                fontColor: textColor },
        aveRoomTemp: {
            gaugeRadius: 120, angleOffset: 20, precision: 1, showInterval: 300, hideInterval: 3000,
            fadeDuration: 200, handleWidth: 36, handleHeight: 60, valueFontSize: 14, valueFontColor: textColor,
            handleBackground: "SetpointHandle.png", handleSelectedBackground: "SetpointHandleSelected.png",
            plusIcon: "Plus.png", minusIcon: "Minus.png",
            arrowBackground: "SetpointArrow.png", arrowSelectedBackground: "SetpointArrowSelected.png",
            arrowWidth: 60, arrowHeight: 120, arrowXOffset: 0, arrowYOffset: 0,
            arcTextRadius: 130, arcLetterAngle: 4, arcFontSize: 12, arcTextColor: dimTextColor
        },
        modalDialogBackground: { background: "#000000" },
        protectedButton: { background: faultColor, interval: 3000 },
        detailsTable: {
            rowHeight: 32, color: backgroundColor, bgColor: backgroundColor, alternateColor: false,
            altBgColor: "#22303A", bgColorSelected: "#35566F", selectedColor: accentColor,
            fontSize: 14, fontColor: textColor, selectedFontColor: textColor, lineColor: lineColor,
            scrollBarPadding: 4, checkBoxWidth: 32, sectionSizes: [180, -1],
            rowSeparator: { enabled: false, height: 1, color: lineColor },
            delegate: { fontSize: 14, fontWeight: Font.Normal, fontName: fontName, fontColor: textColor,
                        selectedFontColor: "#FFFFFF" },
            header: { height: 32, color: "#15202A", fontSize: 13, fontColor: dimTextColor, fontWeight: Font.DemiBold,
                      fontName: fontName, separatorEnabled: false, separatorColor: lineColor,
                      sortAscendingIcon: "sortup.png", sortDescendingIcon: "sortdown.png" }
        },
        changeContentButton: { size: 72, icon: "ParameterFrame.png", labelInsideButton: false, showSubText: false,
                               fontSize: 12, fontColor: textColor, subFontSize: 11, subFontColor: dimTextColor,
                               spacing: 4, cellWidth: 110, cellHeight: 110, flyoutWidth: 380, flyoutHeight: 300 },
        alarmIndicator: { okColor: okColor, warningColor: warningColor, faultColor: faultColor,
                          unknownColor: unknownColor, selectedUnknownColor: "#FFFFFF" },
        powerLine: { width: 4, radius: 6, dashSize: 3, spaceSize: 3, lineColorUnknown: unknownColor,
                     lineColorLow: warningColor, lineColorNormal: okColor, lineColorHigh: faultColor,
                     flowColorLow: "#FFD27F", flowColorNormal: "#A6E6AC", flowColorHigh: "#FF9A9D" }
    })

    property var drawer: ({
        appearAnimationDuration: 250,
        buttonSpacing: 10,
        gettingStarted: {
            gradient: gettingStartedGradient,
            stepWidth: 120, bulletSize: 16, lineWidth: 2, lineColor: lineColor,
            bulletColor: backgroundColor, selectedBulletColor: accentColor, fontSize: 12, fontColor: textColor,
            leftPadding: 10, spacing: 10, padding: 10, textFontSize: 18, stepColor: accentColor
        },
        helpDrawer: { width: 420, widthRatio: 0.6, color: panelColor, fontSize: 14, fontColor: textColor,
                      titleFontSize: 20, pageFontSize: 16, padding: 10, spacing: 8, chapterListWidth: 280,
                      handle: { width: 32, height: 96, color: accentColor, icon: "HelpHandle.png",
                                icon_selected: "HelpHandleSelected.png" } },
        numericPad: { buttonWidth: 72, buttonHeight: 56, spacing: 6, fontSize: 22, fontColor: textColor,
                      color: panelColor, buttonColor: "#3C4A55", pressedColor: accentColor,
                      displayHeight: 56, displayColor: "#15202A", displayFontSize: 26, invalidPinColor: faultColor },
        runHoursPane: { indicator: { icon: "RunHoursOn.png", offIcon: "RunHoursOff.png" } },
        systemStatusControl: {
            width: 275, height: 275, editTime: 3000, degreeDelta: 10, semicircle: 180, startDegree: 90,
            threshold: { delta: 6 }, meterThreshold: "MeterThreshold.png", meterThresholdEdit: "MeterThresholdEdit.png",
            arcScale: { radius: 118, scaleWidth: 14, startAngle: 10, trackColor: "#33414C", markColor: "#15202A",
                        fontColor: dimTextColor, fontSize: 10 },
            tabDistance: 44, tabWidth: 130, tabHeight: 52, centerSize: 80, centerColor: "#15202A",
            centerBorderColor: lineColor, centerFontSize: 11, removeButtonSize: 32,
            fontColor: textColor, subFontColor: dimTextColor, titleFontSize: 11, valueFontSize: 20,
            subTitleFontSize: 10,
            barGraph: { topBarWidth: 2 }
        },
        // The card drifts a pixel a second: the screen stays in motion
        // against burn-in, and an idle front panel redraws once a second.
        idleScreen: { color: "#05090C", sizeIncrement: 40, frameInterval: 1000, startAngle: 45,
                      enterDuration: 600, exitDuration: 300,
                      floatingRect: { color: panelColor, radius: 8, fontColor: textColor,
                                      alarmCountIndicator: { color: faultColor, borderWidth: 2,
                                                             borderColor: "#FFFFFF", fontColor: "#FFFFFF" } } },
        customLabelsPane: { subHeader: { clearButtonIcon: "ClearText.png", clearButtonSize: 24 } },
        status: { iconNormal: "StatusNormal.png", iconWarning: "StatusWarning.png",
                  iconComplete: "StatusCritical.png", iconUnknown: "StatusUnknown.png" },
        wizardCheckBoxControl: { iconComplete: "StepComplete.png", iconStarted: "StepStarted.png",
                                 iconNotStarted: "StepNotStarted.png", textColor: textColor,
                                 textColorDisabled: dimTextColor },
        alarmPane: { listGrid: { warning: "AlarmWarning.png", critical: "AlarmCritical.png",
                                 normal: "AlarmNormal.png", rowHeight: 22 },
                     sectionSizes: [200, 35, 40, 120, 145, 240],
                     resetFaultButton: { color: "#FFD200", fontColor: "#000000", borderColor: "#000000" },
                     commentsHeight: 65, recommendationIndent: 20 },
        eventLogPane: { sectionSizes: [200, 57, 38, 59, 106, 100, 220] },
        powerOnWizard: { margin: 20 },
        oneLineDetailsPane: { rowHeight: 32 },
        oneLineItem: {
            unitFontSize: 12,
            labelImage: "LabelFrame.png", labelImageSelected: "LabelFrameSelected.png", labelImageBorder: 6,
            interiorTextUnknownColor: unknownColor, interiorTextNormalColor: textColor,
            interiorTextWarningColor: warningColor, interiorTextCriticalColor: faultColor,
            interiorTextUnknownSelectedColor: "#000000", interiorTextNormalSelectedColor: "#000000",
            interiorTextWarningSelectedColor: "#000000", interiorTextCriticalSelectedColor: "#FFFFFF",
            legend: { width: 600, height: 140, offset: 0, color: panelColor, fontSize: 12, fontColor: textColor },
            box: { unknownColor: unknownColor, normalColor: okColor, warningColor: warningColor,
                   criticalColor: faultColor, textStyle: Text.Normal, fontSize: 12 },
            module: oneLineSymbol(60, 60),
            acsource: oneLineSymbol(48, 48), converteracac: oneLineSymbol(48, 48), battery: oneLineSymbol(48, 48),
            batterymodule: oneLineSymbol(48, 48), booster: oneLineSymbol(48, 48),
            breakerOpen: oneLineSymbol(24, 24), breakerClose: oneLineSymbol(24, 24), bypass: oneLineSymbol(48, 48),
            charger: oneLineSymbol(48, 48), dcbus: oneLineSymbol(48, 48), dcsource: oneLineSymbol(48, 48),
            dcDcConverter: oneLineSymbol(48, 48), flywheel: oneLineSymbol(48, 48),
            fuseOpen: oneLineSymbol(24, 24), fuseClose: oneLineSymbol(24, 24), input: oneLineSymbol(48, 48),
            inverter: oneLineSymbol(48, 48), output: oneLineSymbol(48, 48), powerCore: oneLineSymbol(60, 60),
            powermodule: oneLineSymbol(60, 60), rectifier: oneLineSymbol(48, 48),
            switchOpen: oneLineSymbol(24, 24), switchClose: oneLineSymbol(24, 24)
        }
    })

    property var footer: ({
        height: 100,
        color: "#15202A",
        handle: { width: 80, height: 20, radius: 4, color: panelColor, icon: "HandleUp.png", iconChecked: "HandleDown.png" },
        scrollButton: { width: 32, height: 64, leftIcon: "ScrollLeft.png", rightIcon: "ScrollRight.png" },
        unitTray: {
            color: "#15202A", padding: 6, spacing: 6,
            normalColor: okColor, warningColor: warningColor, alarmColor: faultColor,
            unitOffColor: "#5A656E", barBackgroundColor: "#0F171E",
            unitSummaryButton: {
                width: 160, height: 64, color: panelColor, currentColor: "#35566F", borderWidth: 1,
                borderColor: lineColor, fontSize: 14, fontColor: textColor, currentFontColor: "#FFFFFF",
                padding: 6, alarmIndicatorSize: 14, barHeight: 8,
                readings: { height: 24, padding: 6, color: "#1A262F", selectedColor: "#2B4A61",
                            fontColor: dimTextColor, selectedFontColor: textColor, fontSize: 12,
                            separatorColor: lineColor, leafIcon: "Leaf.png" }
            }
        }
    })

    property Gradient gettingStartedGradient: Gradient {
        GradientStop { position: 0.0; color: "#26343F" }
        GradientStop { position: 1.0; color: "#11181E" }
    }
}
