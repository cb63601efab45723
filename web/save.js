// The save folder is IndexedDB's: mounted and read back before the game starts, so the game opens the
// progress the last visit left (the game flushes it after each durable write).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('fangwood-save');
  FS.syncfs(true, function (err) {
    if (err) console.warn('fangwood: the save could not be read from IndexedDB: ' + err);
    removeRunDependency('fangwood-save');
  });
});
