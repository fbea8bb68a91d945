.pragma library

// Files as a user knows them (local paths) and as the file dialogs take
// and give them (file URLs).

// A local path as a file URL; each part is encoded, so "#", "?" and "%"
// in a folder name stay part of it.
function fileUrl(path) {
    return "file://" + path.split("/").map(encodeURIComponent).join("/")
}

// The local path of a file URL; any other text as it is.
function localPath(url) {
    var text = String(url)
    return text.indexOf("file://") === 0 ? decodeURIComponent(text.substring(7)) : text
}
