import QtQuick 2.4

// The update wizard presenter as the screens see it: three boards (or the
// boards a test sets), the
// four file lists, a package that unpacks when its name starts with "V"
// (any other is refused with a reason), and a log of the calls the screens make.
QtObject {
    property string boardSelectTextOne: "Select which boards to update."
    property string boardSelectTextTwo: ""
    property string coreSelectTextOne: "Each monitoring board contains two CPUs."
    property string coreSelectTextTwo: "If required, there is an option to select a single CPU."
    property string coreSelectTypeTextOne: "Typically, the procedure is to update the Application only."
    property string coreSelectTypeTextTwo: "If required, there is an option to update the Boot Loader."
    property string coreSelectTypeText: "Select TYPE"
    property string summaryTextOne: "Review the summary."
    property string summaryTextTwo: "Use the previous button."
    property int upgradeSelectionTypes: 2
    property double totalProgress: 0
    property string overallProgressState: "Idle"
    property var packages: []
    property string releaseVersion: ""
    property var boards: [3, 5, 17]
    property var selected: [false, false, false]
    property var calls: []
    property string refusal: ""
    property bool searchingPackages: false
    property bool checkingUpgradeFile: false
    // The four file lists; a test that changes them emits fileSelectListsChanged().
    property var imageFiles: [["./V1.bc1"], ["./V1.bc2", "./V2.bc2"], [], []]

    signal updateFilesChanged()
    signal fileSelectListsChanged()
    signal upgradeFileChecked(bool ok)
    signal cpuOneStateChanged(int board)
    signal cpuTwoStateChanged(int board)
    signal updateFailure()
    signal updateSuccessful()

    function log(call) { calls = calls.concat([call]) }
    function getBoardList() { return boards }
    function getBoardName(board) { return board === 3 ? "XFM 1" : board === 5 ? "PBM 1" : "SFM 1" }
    function getBoardVersion(board) { return "V2." + board }
    function getCoreSelectionList() { return ["CPU 1 and CPU 2", "CPU 1 Only", "CPU 2 Only"] }
    function getCoreSelectTypeList() { return ["Application Only", "Boot Loader Only", "Application and Boot Loader"] }
    function fileSelectionListRequired(list, core, type) { return list === 1 || list === 2 }
    function fileSelectListOne() { return imageFiles[0] }
    function fileSelectListTwo() { return imageFiles[1] }
    function fileSelectListThree() { return imageFiles[2] }
    function fileSelectListFour() { return imageFiles[3] }
    function updateFileList(type) { return type === 1 ? packages.concat(["None - Manually select files"]) : packages }
    function getCPUOneState(board) { return "Idle" }
    function getCPUTwoState(board) { return "Idle" }
    function getFailMessage() { return "PBM 1 : <Fail> <Fail>  Stopped Communication\n" }
    function startUpgrade(custom, core, type, one, two, three, four, version) {
        log("startUpgrade " + custom + " " + core + " " + type + " " + version)
    }
    function setFileType(index) { log("setFileType " + index) }
    function updateFinished() { log("updateFinished"); releaseVersion = "" }
    function initSelectedList(processPackage) { log("initSelectedList " + processPackage) }
    function initCoreSelectIndex() { return 0 }
    function initTypeSelectIndex() { return 0 }
    function getReleasePackageVersion() { return releaseVersion }
    function upgradeSelectionType(type) { return type === 0 ? "Typical Update" : type === 1 ? "Custom Update" : "" }
    function controlUpgradeSubPanel(type) { return "" }
    function setUpgradeFile(file) {
        log("setUpgradeFile " + file)
        return unpack(file)
    }
    // As the presenter does: the answer comes later, by a signal.
    function checkUpgradeFile(file) {
        log("checkUpgradeFile " + file)
        checkingUpgradeFile = true
        var ok = unpack(file)
        Qt.callLater(function() {
            checkingUpgradeFile = false
            upgradeFileChecked(ok)
        })
    }
    function unpack(file) {
        var name = file.substring(file.lastIndexOf("/") + 1)
        var good = file === "" || name.indexOf("V") === 0
        releaseVersion = name.indexOf("V") === 0 ? name.replace(".tgz", "") : ""
        refusal = good ? "" : "no readable manifest"
        return good
    }
    function upgradeFileError() { return refusal }
    function setBoardSelected(board, checked) {
        var s = selected.slice()
        s[board] = checked
        selected = s
    }
    function isBoardSelected(board) { return selected[board] === true }
    function clearSelected() { log("clearSelected"); selected = [false, false, false] }
}
