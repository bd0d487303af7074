#!/usr/bin/env python3
"""Writes assets/scenes/MainMenu.json. The settings screen is the pause panel's own, taken from
assets/prefabs/game/Career.json, so that both menus show the same rows; rerun after changing it."""
import pathlib

root = pathlib.Path(__file__).resolve().parents[2]


def settings_subtree():
    lines = (root / "assets/prefabs/game/Career.json").read_text().split("\n")
    start = next(i for i, l in enumerate(lines) if '"name": "Settings", "id": "SettingsPn"' in l)
    depth = 0
    for end in range(start, len(lines)):
        depth += sum(lines[end].count(c) for c in "{[") - sum(lines[end].count(c) for c in "}]")
        if depth <= 0:
            break
    sub = lines[start:end + 1]
    indent = len(sub[0]) - len(sub[0].lstrip())
    text = "\n".join(l[indent:] for l in sub).rstrip().rstrip(",")
    text = text.replace('"path": "GameManagers"', '"path": "Menu"')
    for old, new in [("settingsSliderRow", "menuSliderRow"), ("settingsChoiceRow", "menuChoiceRow"),
                     ("settingsSliderFill", "menuSliderFill"), ("settingsSliderHandle", "menuSliderHandle"),
                     ('"SettingsPn"', '"MenuSettingsPn"')]:
        text = text.replace(old, new)
    # Both settings screens lead to the touch controls' placing, beside BACK; the menu opens its own.
    pause_touch = '{"target": {"id": "PausePn"}, "method": "TouchLayoutScreen.Open"}'
    assert pause_touch in text, "the settings' touch controls button moved"
    text = text.replace(pause_touch, '{"target": {"path": "Menu"}, "method": "MainMenu.OpenTouchLayout"}')
    return "\n".join("      " + l for l in text.split("\n"))


def touch_layout_screen():
    """A full-screen panel: the controls to drag, a hint, and the buttons along the top."""
    def small(name, text, x, color, method, target="Menu/TouchLayout"):
        return (f'        {{"name": "{name}", "components": [\n'
                f'          {{"type": "RectTransform", "fields": {{"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [{x}, -90], "sizeDelta": [250, 90]}}}},\n'
                f'          {{"type": "Image", "fields": {{"sprite": "ui/panel_rounded.sprite.json", "type": "Sliced", "color": "{color}"}}}},\n'
                f'          {{"type": "Button", "fields": {{"onClick": [{{"target": {{"path": "{target}"}}, "method": "{method}"}}]}}}}\n'
                f'        ], "children": [\n          {label(text)}\n        ]}}')
    buttons = ",\n".join([small("SmallerButton", "SMALLER", -420, "#3A4760", "TouchRigEditor.Smaller", "Screen/TouchLayout/Area"),
                          small("BiggerButton", "BIGGER", -150, "#3A4760", "TouchRigEditor.Bigger", "Screen/TouchLayout/Area"),
                          small("ResetButton", "RESET", 120, "#7A2E36", "TouchRigEditor.ResetLayout", "Screen/TouchLayout/Area"),
                          small("DoneButton", "DONE", 390, "#2FBF5B", "MainMenu.CloseTouchLayout", "Menu")])
    return f'''      {{"name": "TouchLayout", "id": "TouchLayoutScreen", "active": false, "components": [
        {{"type": "RectTransform", "fields": {{"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}}},
        {{"type": "FullScreenUi"}}
      ], "children": [
        {{"name": "Area", "components": [
          {{"type": "RectTransform", "fields": {{"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}}},
          {{"type": "Image", "fields": {{"color": "#0B1120E0"}}}},
          {{"type": "TouchRigEditor"}}
        ]}},
{line("Hint", "Drag a control to move it. Pick one, then SMALLER or BIGGER.", 0, 36, "#A9B4C8", 1400).replace('"anchoredPosition": [0, 0]', '"anchoredPosition": [0, 160]')},
{buttons}
      ]}},'''


def label(text, size=34):
    return ('{"name": "Text", "components": [\n'
            '              {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},\n'
            f'              {{"type": "Text", "fields": {{"text": "{text}", "fontSize": {size}, "color": "#FFFFFF", '
            '"alignment": "MiddleCenter", "fontStyle": "Bold", "raycastTarget": false}}\n'
            '            ]}')


def button(name, text, color, method, id_=None):
    id_part = f', "id": "{id_}"' if id_ else ""
    return (f'          {{"name": "{name}"{id_part}, "components": [\n'
            '            {"type": "RectTransform", "fields": {"sizeDelta": [460, 96]}},\n'
            '            {"type": "LayoutElement", "fields": {"preferredHeight": 96}},\n'
            f'            {{"type": "Image", "fields": {{"sprite": "ui/panel_rounded.sprite.json", "type": "Sliced", "color": "{color}"}}}},\n'
            f'            {{"type": "Button", "fields": {{"onClick": [{{"target": {{"path": "Menu"}}, "method": "{method}"}}]}}}}\n'
            f'          ], "children": [\n            {label(text)}\n          ]}}')


def card(width, height):
    return ('        {"name": "Card", "components": [\n'
            f'          {{"type": "RectTransform", "fields": {{"sizeDelta": [{width}, {height}]}}}},\n'
            '          {"type": "Image", "fields": {"sprite": "ui/panel_rounded.sprite.json", "type": "Sliced", "color": "#1A2335"}}\n'
            '        ], "children": [\n'
            '          {"name": "Stripe", "components": [\n'
            '            {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -18], "sizeDelta": [-120, 6]}},\n'
            '            {"type": "Image", "fields": {"sprite": "ui/panel_rounded.sprite.json", "type": "Sliced", "color": "#FFBB00", "raycastTarget": false}}\n'
            '          ]}\n'
            '        ]}')


def line(name, text, y, size, color, width=1000, bold=False):
    style = ', "fontStyle": "Bold"' if bold else ""
    return (f'        {{"name": "{name}", "components": [\n'
            f'          {{"type": "RectTransform", "fields": {{"anchoredPosition": [0, {y}], "sizeDelta": [{width}, {size + 24}]}}}},\n'
            f'          {{"type": "Text", "fields": {{"text": "{text}", "fontSize": {size}, "color": "{color}", "alignment": "MiddleCenter"{style}, "raycastTarget": false}}}}\n'
            '        ]}')


CREDITS = ["Made by the Hollowmere team.", "The town, its sounds and its music are our own.",
           "Built on SDL2, OpenGL ES, Bullet, Recast and Detour, OpenAL Soft,",
           "FFmpeg, Dear ImGui, nlohmann-json, tinygltf and spdlog."]


def main():
    buttons = ",\n".join([button("PlayButton", "PLAY", "#2FBF5B", "MainMenu.Play"),
                          button("SettingsButton", "SETTINGS", "#3A8DFF", "SettingsPanel.Open"),
                          button("CreditsButton", "CREDITS", "#3A4760", "MainMenu.Credits"),
                          button("QuitButton", "QUIT GAME", "#7A2E36", "MainMenu.Quit", "menuQuit")])
    credits = ",\n".join([line("Title", "CREDITS", 250, 60, "#FFFFFF", bold=True)] +
                         [line(f"Line{k}", text, 140 - 70 * k, 34, "#A9B4C8") for k, text in enumerate(CREDITS)])
    doc = f'''// Written by tools/ui/make_menu_scene.py: edit that, not this.
// The main menu of every launch after the first: Play goes to the town, Settings and Credits open
// over the menu card, Quit closes the game on desktop. Laid out for 1920x1080 canvas units.
{{
  "objects": [
    {{"name": "Menu", "components": [
      {{"type": "MainMenu", "fields": {{"LoadingScreen": {{"id": "LoadingScreen"}}, "MainMenuScreen": {{"id": "MainMenuScreen"}},
                                       "CreditsScreen": {{"id": "CreditsScreen"}}, "QuitButton": {{"id": "menuQuit"}},
                                       "SettingsScreen": {{"id": "MenuSettingsPn"}}, "TouchLayoutScreen": {{"id": "TouchLayoutScreen"}}}}}},
      {{"type": "SettingsPanel", "fields": {{"Panel": {{"id": "MenuSettingsPn"}}, "PauseCard": {{"id": "MainMenuScreen"}},
                                           "SliderRow": {{"id": "menuSliderRow"}}, "ChoiceRow": {{"id": "menuChoiceRow"}}}}}},
      {{"type": "SoundManager", "fields": {{"buttonclick": {{"path": "Menu/buttonclick"}}}}}}
    ], "children": [
      {{"name": "buttonclick", "components": [{{"type": "AudioSource", "fields": {{"clip": "audio/ui/button_click.wav"}}}}]}},
      {{"name": "Music", "components": [{{"type": "AudioSource", "fields": {{"clip": "audio/music/menu.wav", "loop": true, "playOnAwake": true, "group": "Music"}}}}]}}
    ]}},
    {{"name": "Screen", "components": [
      {{"type": "Canvas"}},
      {{"type": "CanvasScaler", "fields": {{"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080], "screenMatchMode": "Expand"}}}}
    ], "children": [
      {{"name": "Background", "components": [
        {{"type": "RectTransform", "fields": {{"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}}},
        {{"type": "Image", "fields": {{"color": "#0B1120"}}}}
      ]}},
      {{"name": "MainMenuScreen", "id": "MainMenuScreen", "components": [
        {{"type": "RectTransform", "fields": {{"sizeDelta": [760, 820]}}}}
      ], "children": [
{card(760, 820)},
{line("Title", "HOLLOWMERE", 310, 72, "#FFFFFF", 700, True)},
{line("Subtitle", "Every house has a way in.", 235, 36, "#A9B4C8", 700)},
        {{"name": "Buttons", "components": [
          {{"type": "RectTransform", "fields": {{"pivot": [0.5, 1], "anchoredPosition": [0, 170], "sizeDelta": [460, 480]}}}},
          {{"type": "VerticalLayoutGroup", "fields": {{"spacing": 20, "childForceExpandHeight": false, "childAlignment": "UpperCenter"}}}}
        ], "children": [
{buttons}
        ]}}
      ]}},
      {{"name": "CreditsScreen", "id": "CreditsScreen", "active": false, "components": [
        {{"type": "RectTransform", "fields": {{"sizeDelta": [1160, 700]}}}}
      ], "children": [
{card(1160, 700)},
{credits},
        {{"name": "BackButton", "components": [
          {{"type": "RectTransform", "fields": {{"anchoredPosition": [0, -260], "sizeDelta": [360, 96]}}}},
          {{"type": "Image", "fields": {{"sprite": "ui/panel_rounded.sprite.json", "type": "Sliced", "color": "#2FBF5B"}}}},
          {{"type": "Button", "fields": {{"onClick": [{{"target": {{"path": "Menu"}}, "method": "MainMenu.CloseCredits"}}]}}}}
        ], "children": [
          {label("BACK")}
        ]}}
      ]}},
{settings_subtree()},
{touch_layout_screen()}
      {{"name": "LoadingScreen", "id": "LoadingScreen", "active": false, "prefab": "prefabs/ui/LoadingScreen.json"}}
    ]}}
  ]
}}
'''
    (root / "assets/scenes/MainMenu.json").write_text(doc)


if __name__ == "__main__":
    main()
