// Anchors the library while its scripts are being added.
