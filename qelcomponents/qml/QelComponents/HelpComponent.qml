import QtQuick 2.4
import QtWebKit 3.0
import QtWebKit.experimental 1.0

// The help viewer with the page in a web view. The web view is created only
// while there is a page to show; links go through the viewer's history.
SimpleHelpComponent {
    id: webHelp

    pageViewer: Component {
        WebView {
            objectName: "webView"
            url: webHelp.currentUrl
            experimental.preferences.defaultFontSize: 30
            experimental.preferences.privateBrowsingEnabled: true
            onNavigationRequested: {
                if (request.url.toString() === webHelp.currentUrl) {
                    request.action = WebView.AcceptRequest
                } else {
                    request.action = WebView.IgnoreRequest
                    webHelp.openLink(request.url.toString())
                }
            }
        }
    }
}
