import QtQuick 2.4
import QelSkin 1.0

// Finds the pixel size at which a text fits a width.
Item {
    id: calculator

    TextMetrics {
        id: metrics
        font.family: Skin.body.text.fontName
    }

    // The preferred size when the text is narrower than widthToFit, else
    // the preferred size scaled to fit, never below minPixelSize.
    function getPixelSizeToFit(text, preferredPixelSize, minPixelSize, isBold, widthToFit) {
        metrics.font.pixelSize = preferredPixelSize
        metrics.font.bold = !!isBold
        metrics.text = text
        var textWidth = metrics.advanceWidth
        if (textWidth < widthToFit)
            return preferredPixelSize
        return Math.max(minPixelSize, Math.floor(preferredPixelSize * widthToFit / textWidth))
    }
}
