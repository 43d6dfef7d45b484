# A phone with less than 1536 MB gets its reward at once, without a video.
memory 1535
pref set int removeads_ 7
load GameMenu
frames 1
click Canvas/InAppRemove/Button
expect pref int removeads_ 8
expect pref int removeads 1
expect ads-shown rewarded 0
expect field Ads CallMyAds sdkvalid false

# 1536 MB is enough: the press plays a video.
memory 1536
pref clear
load GameMenu
frames 1
expect field Ads CallMyAds sdkvalid true
advance 6.2
click Canvas/InAppRemove/Button
expect no-pref removeads_
frames 2
expect pref int removeads_ 1
expect ads-shown rewarded 1
