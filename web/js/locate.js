// Runs before everything else in tidyrooms.js. Under node the wasm and the data are read from beside
// the script, whatever folder the command runs in (node's own fetch takes no file paths); a page
// fetches them relative to itself.
var Module = typeof Module !== 'undefined' ? Module : {};
if (typeof process === 'object' && typeof require === 'function' && typeof __filename === 'string') {
  Module.locateFile = Module.locateFile || function (file) { return require('path').join(__dirname, file); };
  Module.wasmBinary = Module.wasmBinary || require('fs').readFileSync(__filename.replace(/\.js$/, '.wasm'));
}
