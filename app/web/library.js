// SDL's audio (EM_ASM code inside SDL) calls these runtime helpers, which emscripten drops
// unless something depends on them; the game's entry calls cityroam_keep_audio_helpers once.
mergeInto(LibraryManager.library, {
    cityroam_keep_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
    cityroam_keep_audio_helpers: function () {}
});
