# The options screen shows the stored choices when it opens and stores each
# change; the camera and the music player follow at once.
load DriftGarage
frames 1
click Canvas/Entrance/OptionsButton
expect active Canvas/Options true
# A fresh store: touch screen, the engine's quality (high), lens flare on, the rest off, volumes 1.
expect field Canvas/Options/Touchscreen Toggle isOn true
expect field Canvas/Options/Accelerometer Toggle isOn false
expect field Canvas/Options/Joystick Toggle isOn false
expect field Canvas/Options/High Toggle isOn true
expect field Canvas/Options/Low Toggle isOn false
expect field Canvas/Options/LensFlare Toggle isOn true
expect field Canvas/Options/Bloom Toggle isOn false
expect field Canvas/Options/Shadows Toggle isOn false
expect field Canvas/Options/MasterVolume Slider value 1
expect field Canvas/Options/MusicVolume Slider value 1
expect no-pref ControllerType
expect no-pref LensFlare

# The controller type: stored, and the group follows.
click Canvas/Options/Accelerometer
expect pref int ControllerType 1
expect field Canvas/Options/Touchscreen Toggle isOn false
expect field Canvas/Options/Accelerometer Toggle isOn true
click Canvas/Options/Joystick
expect pref int ControllerType 3
expect field Canvas/Options/Accelerometer Toggle isOn false
expect field Canvas/Options/Joystick Toggle isOn true
# Pressing the one that is on only switches it off.
click Canvas/Options/Joystick
expect field Canvas/Options/Joystick Toggle isOn false
expect pref int ControllerType 3
click Canvas/Options/SteeringWheel
expect pref int ControllerType 2

# Quality.
click Canvas/Options/Low
expect field Canvas/Options/High Toggle isOn false

# Switches: stored as 1 or 0; shadows are hard ones only.
call Canvas/Options/Shadows Toggle SetIsOn true
expect pref int Shadows 1
call Canvas/Options/LensFlare Toggle SetIsOn false
expect pref int LensFlare 0
expect field "Main Camera" FlareLayer enabled false
call Canvas/Options/Bloom Toggle SetIsOn true
expect pref int Bloom 1

# The music volume with a ceiling of 0.8.
call Canvas/Options/MusicVolume Slider SetValue 0.5
expect pref float MusicVolume 0.5
expect field DriftMusic AudioSource volume 0.4
call Canvas/Options/MasterVolume Slider SetValue 0.25
expect pref float MasterVolume 0.25
expect volume 0.25

# Opened again, the screen shows what was stored.
click Canvas/Options/Back
pref set int LensFlare 2
load DriftGarage
frames 1
call Menu MainMenuManager OpenMenu Canvas/Options
expect field Canvas/Options/Touchscreen Toggle isOn false
expect field Canvas/Options/Accelerometer Toggle isOn false
expect field Canvas/Options/Joystick Toggle isOn false
expect field Canvas/Options/Shadows Toggle isOn true
expect field Canvas/Options/Bloom Toggle isOn true
# Only exactly 1 is on.
expect field Canvas/Options/LensFlare Toggle isOn false
expect field Canvas/Options/MusicVolume Slider value 0.5
