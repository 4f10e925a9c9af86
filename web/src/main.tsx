import { installChunkReload } from "./app/chunkReload";
import { renderApp } from "./app/root";
import { overrideWindowOpen } from "./core/externalLinks";
import "./core/i18n/translations";
import "./styles/main.css";

overrideWindowOpen();
installChunkReload();
renderApp();
