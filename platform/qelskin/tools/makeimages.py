#!/usr/bin/env python3
"""Draws the simple PNG images of the built-in skin and of the date/time
picker. Run from the repository root; the images are committed."""
import math
import os
import struct
import sys
import zlib


def png(path, w, h, pixel):
    rows = b''.join(b'\x00' + b''.join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))
    def chunk(kind, data):
        c = kind + data
        return struct.pack('>I', len(data)) + c + struct.pack('>I', zlib.crc32(c) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
    data += chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b'')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


def rgba(hexcolor, a=255):
    hexcolor = hexcolor.lstrip('#')
    return (int(hexcolor[0:2], 16), int(hexcolor[2:4], 16), int(hexcolor[4:6], 16), a)


CLEAR = (0, 0, 0, 0)


def shape(kind, fg, bg=None):
    def pixel_for(w, h):
        cx, cy = (w - 1) / 2, (h - 1) / 2
        r = min(w, h) / 2 - 1
        def pixel(x, y):
            dx, dy = x - cx, y - cy
            d = math.hypot(dx, dy)
            inside = False
            if kind == 'rect':
                inside = 1 <= x < w - 1 and 1 <= y < h - 1
                if bg and inside and not (3 <= x < w - 3 and 3 <= y < h - 3):
                    return rgba(fg)
                return rgba(bg) if (inside and bg) else (rgba(fg) if inside else CLEAR)
            if kind == 'circle':
                inside = d <= r
            elif kind == 'ring':
                inside = r - 3 <= d <= r
                if not inside and bg and d < r - 3:
                    return rgba(bg)
            elif kind == 'dot':
                if d <= r * 0.45:
                    return rgba(fg)
                inside = r - 2 <= d <= r
            elif kind in ('left', 'right', 'up', 'down'):
                u, v = {'left': (-dx, dy), 'right': (dx, dy), 'up': (-dy, dx), 'down': (dy, dx)}[kind]
                inside = -r * 0.6 <= u <= r * 0.6 and abs(v) <= (r * 0.6 - u) * 0.8
            elif kind == 'plus':
                inside = (abs(dx) <= r * 0.15 and abs(dy) <= r * 0.7) or (abs(dy) <= r * 0.15 and abs(dx) <= r * 0.7)
            elif kind == 'minus':
                inside = abs(dy) <= r * 0.15 and abs(dx) <= r * 0.7
            elif kind == 'cross':
                inside = abs(abs(dx) - abs(dy)) <= r * 0.18 and abs(dx) <= r * 0.7
            elif kind == 'bars':
                inside = abs(dx) <= r * 0.7 and any(abs(dy - k * r * 0.45) <= r * 0.1 for k in (-1, 0, 1))
            elif kind == 'leaf':
                inside = math.hypot(dx - r * 0.35, dy + r * 0.35) <= r * 0.9 and math.hypot(dx + r * 0.35, dy - r * 0.35) <= r * 0.9
            return rgba(fg) if inside else (rgba(bg) if bg and kind != 'ring' else CLEAR)
        return pixel
    return pixel_for


def draw(folder, name, w, h, kind, fg, bg=None):
    png(os.path.join(folder, name), w, h, shape(kind, fg, bg)(w, h))


def skin_images(folder):
    accent, text, line, panel = '2F8FD8', 'FFFFFF', '4A5A66', '26343F'
    ok, warn, fault, unknown = '3DAE49', 'F0A30A', 'D9262C', '8C8C8C'
    for name, w, h, kind, fg, bg in [
        ('NavigationArrow.png', 24, 24, 'left', text, None),
        ('ButtonBackground.png', 32, 32, 'rect', line, '33414C'),
        ('ButtonBackgroundSelected.png', 32, 32, 'rect', accent, '1F5F90'),
        ('ComboArrow.png', 16, 16, 'down', text, None),
        ('KeyBackspace.png', 32, 32, 'left', text, None),
        ('KeyShift.png', 32, 32, 'up', text, None),
        ('KeyReturn.png', 32, 32, 'right', text, None),
        ('SortAscending.png', 12, 12, 'up', text, None),
        ('SortDescending.png', 12, 12, 'down', text, None),
        ('NodeOpen.png', 16, 16, 'down', text, None),
        ('NodeClosed.png', 16, 16, 'right', text, None),
        ('SubMenu.png', 16, 16, 'right', text, None),
        ('TabLeft.png', 8, 40, 'rect', line, panel), ('TabMiddle.png', 8, 40, 'rect', panel, panel),
        ('TabRight.png', 8, 40, 'rect', line, panel),
        ('TabLeftSelected.png', 8, 40, 'rect', accent, '35566F'),
        ('TabMiddleSelected.png', 8, 40, 'rect', '35566F', '35566F'),
        ('TabRightSelected.png', 8, 40, 'rect', accent, '35566F'),
        ('Info.png', 24, 24, 'dot', accent, None),
        ('ParameterFrame.png', 96, 96, 'ring', accent, None),
        ('SetpointHandle.png', 36, 60, 'rect', line, panel),
        ('SetpointHandleSelected.png', 36, 60, 'rect', accent, '35566F'),
        ('Plus.png', 28, 28, 'plus', text, None), ('Minus.png', 28, 28, 'minus', text, None),
        ('SetpointArrow.png', 60, 120, 'left', line, None),
        ('SetpointArrowSelected.png', 60, 120, 'left', accent, None),
        ('HelpHandle.png', 24, 24, 'left', text, None),
        ('RunHoursOn.png', 24, 24, 'dot', ok, None), ('RunHoursOff.png', 24, 24, 'ring', unknown, None),
        ('StatusNormal.png', 20, 20, 'circle', ok, None), ('StatusWarning.png', 20, 20, 'circle', warn, None),
        ('StatusCritical.png', 20, 20, 'circle', fault, None), ('StatusUnknown.png', 20, 20, 'circle', unknown, None),
        ('StepComplete.png', 20, 20, 'circle', ok, None), ('StepStarted.png', 20, 20, 'dot', accent, None),
        ('StepNotStarted.png', 20, 20, 'ring', unknown, None),
        ('AlarmWarning.png', 20, 20, 'up', warn, None), ('AlarmCritical.png', 20, 20, 'circle', fault, None),
        ('AlarmNormal.png', 20, 20, 'circle', ok, None),
        ('LabelFrame.png', 16, 16, 'rect', line, 'FFFFFF'), ('LabelFrameSelected.png', 16, 16, 'rect', accent, '2F8FD8'),
        ('OneLineUnknown.png', 48, 48, 'ring', unknown, None), ('OneLineNormal.png', 48, 48, 'ring', ok, None),
        ('OneLineWarning.png', 48, 48, 'ring', warn, None), ('OneLineCritical.png', 48, 48, 'ring', fault, None),
        ('OneLineUnknownSelected.png', 48, 48, 'ring', unknown, 'FFFFFF'),
        ('OneLineNormalSelected.png', 48, 48, 'ring', ok, 'FFFFFF'),
        ('OneLineWarningSelected.png', 48, 48, 'ring', warn, 'FFFFFF'),
        ('OneLineCriticalSelected.png', 48, 48, 'ring', fault, 'FFFFFF'),
        ('HandleUp.png', 24, 12, 'up', text, None), ('HandleDown.png', 24, 12, 'down', text, None),
        ('ScrollLeft.png', 32, 64, 'left', text, None), ('ScrollRight.png', 32, 64, 'right', text, None),
        ('Leaf.png', 16, 16, 'leaf', ok, None),
        ('SelectedRadio.png', 20, 20, 'dot', accent, None), ('UnselectedRadio.png', 20, 20, 'ring', line, None),
        ('Close.png', 24, 24, 'cross', text, None), ('Configure.png', 24, 24, 'dot', text, None),
        ('Grabber.png', 24, 24, 'bars', text, None), ('GrabberPressed.png', 24, 24, 'bars', accent, None),
        ('HelpHandleSelected.png', 24, 24, 'right', accent, None),
        ('sortup.png', 12, 12, 'up', text, None), ('sortdown.png', 12, 12, 'down', text, None),
        ('backspace.png', 32, 32, 'left', text, None),
        ('calendar.png', 28, 28, 'rect', text, panel), ('clock.png', 28, 28, 'ring', text, None),
        ('TabSelected.png', 8, 48, 'rect', accent, '35566F'),
        ('TabStatus.png', 32, 32, 'dot', text, None), ('TabSettings.png', 32, 32, 'ring', text, None),
        ('TabService.png', 32, 32, 'plus', text, None), ('TabLock.png', 32, 32, 'rect', text, panel),
        ('TabLockSelected.png', 32, 32, 'rect', accent, '35566F'),
        ('undo.png', 24, 24, 'left', accent, None), ('ClearText.png', 24, 24, 'cross', text, None),
        ('RemoveParameterButton.png', 32, 32, 'minus', text, fault),
        ('MeterThreshold.png', 14, 22, 'down', text, None), ('MeterThresholdEdit.png', 14, 22, 'down', accent, None),
        ('unit-oneline.png', 48, 48, 'bars', text, None), ('status.png', 48, 48, 'dot', ok, None),
        ('alarm.png', 48, 48, 'up', warn, None), ('run-hours.png', 48, 48, 'ring', text, None),
        ('service-history.png', 48, 48, 'plus', text, None), ('event-log.png', 48, 48, 'bars', accent, None),
        ('battery-cycle-monitor.png', 48, 48, 'ring', ok, None), ('energy-log.png', 48, 48, 'leaf', ok, None),
        ('battery-log.png', 48, 48, 'rect', ok, panel), ('battery-time-remaining.png', 48, 48, 'dot', accent, None),
        ('Menu.png', 32, 32, 'bars', text, None), ('Close_Search.png', 32, 32, 'cross', text, None),
        ('Background.png', 16, 16, 'rect', '1E2A33', '1E2A33'), ('red-power-icon.png', 48, 48, 'ring', fault, None),
        ('TabOperate.png', 32, 32, 'right', text, None), ('TabSearch.png', 32, 32, 'ring', accent, None),
        ('TabLogin.png', 32, 32, 'rect', ok, panel), ('TabLogout.png', 32, 32, 'rect', warn, panel),
        ('ModeNormal.png', 32, 32, 'circle', ok, None), ('ModeEco.png', 32, 32, 'leaf', ok, None),
        ('ModeEnhanced.png', 32, 32, 'plus', ok, None), ('ModeFrequency.png', 32, 32, 'bars', accent, None),
        ('ModeRegeneration.png', 32, 32, 'ring', accent, None), ('ModeService.png', 32, 32, 'dot', warn, None),
        ('OrsanaOn.png', 40, 24, 'dot', ok, None), ('OrsanaOff.png', 40, 24, 'ring', unknown, None),
        ('ViewGraph.png', 24, 24, 'bars', text, None), ('ViewTable.png', 24, 24, 'rect', text, panel),
    ]:
        draw(folder, name, w, h, kind, fg, bg)


def picker_images(folder):
    accent, orange = '2F8FD8', 'EF5500'
    for orient, (w, h) in (('landscape', (420, 300)), ('portrait', (340, 320))):
        draw(folder, 'calendar-monthgrid-background-%s.png' % orient, w, h, 'rect', 'D0D0D0', 'F4F4F4')
        draw(folder, 'timepicker-light-1-%s.png' % orient, 300, 300, 'ring', '8C8C8C', '33414C')
        draw(folder, 'timepicker-disc-hours-%s.png' % orient, 300, 300, 'up', 'FFFFFF', None)
        draw(folder, 'timepicker-disc-minutes-%s.png' % orient, 300, 300, 'up', 'CCCCCC', None)
        draw(folder, 'monthgrid-daycell-current-day-%s.png' % orient, 46, 46, 'ring', orange, None)
        draw(folder, 'monthgrid-daycell-selected-day-%s.png' % orient, 46, 46, 'circle', accent, None)
        draw(folder, 'monthgrid-daycell-selected-day-current-%s.png' % orient, 46, 46, 'circle', orange, None)
    draw(folder, 'calendar-monthgrid-previousbutton.png', 32, 32, 'left', '555555', None)
    draw(folder, 'calendar-monthgrid-previousbutton-pressed.png', 32, 32, 'left', accent, None)
    draw(folder, 'calendar-monthgrid-nextbutton.png', 32, 32, 'right', '555555', None)
    draw(folder, 'calendar-monthgrid-nextbutton-pressed.png', 32, 32, 'right', accent, None)
    for name, color in (('regular-day', '8C8C8C'), ('regular-weekend-day', orange), ('current-day', orange),
                        ('selected-day', 'FFFFFF'), ('othermonth-day', 'C8C8C8')):
        draw(folder, 'monthgrid-daycell-%s-eventindicator.png' % name, 8, 8, 'circle', color, None)


if __name__ == '__main__':
    root = sys.argv[1] if len(sys.argv) > 1 else '.'
    skin_images(os.path.join(root, 'platform/qelskin/skins/default/images'))
    picker_images(os.path.join(root, 'qelcomponents/qml/DateTimePicker/images'))
