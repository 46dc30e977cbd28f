// Anchors the library while its packages are being added.
