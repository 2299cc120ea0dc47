// What SDL's web audio needs of emscripten's own library beyond what the link pulls in: it resumes
// its audio context through autoResumeAudioContext and calls its mixer through dynCall, which this
// empty function, called by the client, brings in.
mergeInto(LibraryManager.library, {
  tenfold_audio_library__deps: ["$autoResumeAudioContext", "$dynCall"],
  tenfold_audio_library: function () {},
});
