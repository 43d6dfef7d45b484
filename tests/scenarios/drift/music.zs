# The drift music player survives scene loads; a copy in a later scene removes
# itself (this one has a ceiling of 0.3), and the survivor keeps its volume.
pref set float MusicVolume 0.5
load DriftGarage
frames 1
expect field DriftMusic AudioSource volume 0.4
expect field DriftMusic AudioSource ignoreListenerPause true
advance 1.1
load Lounge
frames 2
expect field DriftMusic ZEZ_Watermark maxVolume 0.8
expect field DriftMusic AudioSource volume 0.4
# Loading the garage again brings a third copy; it goes too.
load DriftGarage
frames 2
expect field DriftMusic AudioSource volume 0.4
