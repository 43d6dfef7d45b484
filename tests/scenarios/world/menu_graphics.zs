# The game menu's graphics panel: on the first visit it chooses the high preset
# (quality level 4, saved, one click), later choices are saved and shown, and a
# later visit puts the saved preset back without a sound.
load GameMenu
frames 1
# The menu's own start sounds one click.
expect played button_click 1
expect visible Canvas/GraphicsPanel false
expect no-pref QualityLevel
click Canvas/Graphics
expect visible Canvas/GraphicsPanel true
# One click for opening the panel, one for the preset it chose.
expect played button_click 3
expect pref string QualityLevel High
expect active Canvas/GraphicsPanel/High/Chosen true
expect active Canvas/GraphicsPanel/High/NotChosen false
expect active Canvas/GraphicsPanel/Low/Chosen false
expect active Canvas/GraphicsPanel/Low/NotChosen true

click Canvas/GraphicsPanel/Medium
expect pref string QualityLevel Medium
expect played button_click 4
expect active Canvas/GraphicsPanel/Medium/Chosen true
expect active Canvas/GraphicsPanel/High/Chosen false
expect active Canvas/GraphicsPanel/High/NotChosen true
click Canvas/GraphicsPanel/Close
expect visible Canvas/GraphicsPanel false
expect played button_click 5

# Back to the menu: the saved preset is shown again, silently (the clicks are
# the menu's start and the opening of the panel).
load GameMenu
frames 1
click Canvas/Graphics
expect played button_click 7
expect pref string QualityLevel Medium
expect active Canvas/GraphicsPanel/Medium/Chosen true
expect active Canvas/GraphicsPanel/High/Chosen false
