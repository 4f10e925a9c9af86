// The chat's media viewer: one item of a list at a time over the page. The arrow keys move
// between items; an image zooms (buttons, wheel, double click) and pans by dragging over the
// full-screen stage while zoomed; a video plays in the kit's player; a PDF shows its pages. Only http and https
// addresses are opened or downloaded: an item with any other address shows as unavailable.

import { ChevronLeft, ChevronRight, Download, RotateCcw, X, ZoomIn, ZoomOut } from "lucide-react";
import * as DialogPrimitive from "@radix-ui/react-dialog";
import { lazy, Suspense, useCallback, useEffect, useRef, useState, type PointerEvent, type WheelEvent } from "react";
import { useTranslation } from "../kit/hooks/useTranslation";
import { downloadWithToast } from "../core/downloads";
import { MediaPlayer, MediaPlayerControls, MediaPlayerFullscreen, MediaPlayerPlay, MediaPlayerSeek, MediaPlayerVideo, MediaPlayerVolume } from "../kit/media/MediaPlayer";
import { Button } from "../kit/ui/button";
import { Dialog, DialogDescription, DialogOverlay, DialogPortal, DialogTitle } from "../kit/ui/dialog";
import { ChatFileCard } from "./chat-media-renderer";
import { openableUrl } from "./files";

const PdfPages = lazy(() => import("./PdfPages"));

export interface ViewerItem {
  url: string;
  name: string;
  kind: "image" | "video" | "document";
  isPdf?: boolean;
}

export interface ChatImageViewerProps {
  items: readonly ViewerItem[];
  /** The item shown; none while closed. */
  index: number | null;
  onIndexChange: (index: number) => void;
  onClose: () => void;
}

export const MIN_ZOOM = 1;
export const MAX_ZOOM = 5;
export const ZOOM_STEP = 0.5;

interface View {
  scale: number;
  x: number;
  y: number;
}

const UNZOOMED: View = { scale: 1, x: 0, y: 0 };

const clampScale = (scale: number) => Math.min(MAX_ZOOM, Math.max(MIN_ZOOM, scale));

/** The view at another scale; back at 1 it is centred again. */
function zoomed(view: View, scale: number): View {
  const next = clampScale(scale);
  return next === MIN_ZOOM ? UNZOOMED : { ...view, scale: next };
}

function ZoomableImage({ url, name }: { url: string; name: string }) {
  const { t } = useTranslation();
  const [view, setView] = useState<View>(UNZOOMED);
  const drag = useRef<{ pointerId: number; x: number; y: number } | null>(null);

  const onWheel = (event: WheelEvent) => setView((current) => zoomed(current, current.scale + (event.deltaY < 0 ? ZOOM_STEP : -ZOOM_STEP)));
  const onPointerDown = (event: PointerEvent<HTMLDivElement>) => {
    if (view.scale === MIN_ZOOM || event.button !== 0) return;
    drag.current = { pointerId: event.pointerId, x: event.clientX, y: event.clientY };
  };
  const onPointerMove = (event: PointerEvent<HTMLDivElement>) => {
    const start = drag.current;
    if (!start || start.pointerId !== event.pointerId) return;
    const dx = event.clientX - start.x;
    const dy = event.clientY - start.y;
    drag.current = { ...start, x: event.clientX, y: event.clientY };
    setView((current) => ({ ...current, x: current.x + dx, y: current.y + dy }));
  };
  const endDrag = () => {
    drag.current = null;
  };

  return (
    <div className="flex h-full w-full flex-col">
      <div
        data-viewer-stage
        data-scale={view.scale}
        data-offset={`${view.x},${view.y}`}
        className={view.scale > MIN_ZOOM ? "flex flex-1 cursor-grab touch-none items-center justify-center overflow-hidden active:cursor-grabbing" : "flex flex-1 items-center justify-center overflow-hidden"}
        onWheel={onWheel}
        onDoubleClick={() => setView((current) => (current.scale > MIN_ZOOM ? UNZOOMED : zoomed(current, 2)))}
        onPointerDown={onPointerDown}
        onPointerMove={onPointerMove}
        onPointerUp={endDrag}
        onPointerCancel={endDrag}
      >
        <img
          src={url}
          alt={name}
          draggable={false}
          className="max-h-full max-w-full object-contain select-none"
          style={{ transform: `translate(${view.x}px, ${view.y}px) scale(${view.scale})` }}
        />
      </div>
      <div className="flex justify-center gap-1 p-2">
        <Button type="button" variant="ghost" size="icon-sm" className="text-white hover:bg-white/10 hover:text-white" aria-label={t("chat_page.image_viewer.zoom_out", "Diminuir zoom")} disabled={view.scale === MIN_ZOOM} onClick={() => setView((current) => zoomed(current, current.scale - ZOOM_STEP))}>
          <ZoomOut aria-hidden />
        </Button>
        <Button type="button" variant="ghost" size="icon-sm" className="text-white hover:bg-white/10 hover:text-white" aria-label={t("chat_page.image_viewer.reset_zoom", "Redefinir zoom")} disabled={view.scale === MIN_ZOOM} onClick={() => setView(UNZOOMED)}>
          <RotateCcw aria-hidden />
        </Button>
        <Button type="button" variant="ghost" size="icon-sm" className="text-white hover:bg-white/10 hover:text-white" aria-label={t("chat_page.image_viewer.zoom_in", "Aumentar zoom")} disabled={view.scale === MAX_ZOOM} onClick={() => setView((current) => zoomed(current, current.scale + ZOOM_STEP))}>
          <ZoomIn aria-hidden />
        </Button>
      </div>
    </div>
  );
}

function DocumentView({ item, url }: { item: ViewerItem; url: string }) {
  const [failed, setFailed] = useState(false);
  const onFailure = useCallback(() => setFailed(true), []);
  if (!item.isPdf || failed) return <ChatFileCard name={item.name} url={url} />;
  return (
    <Suspense fallback={null}>
      <PdfPages url={url} onFailure={onFailure} />
    </Suspense>
  );
}

function ItemView({ item }: { item: ViewerItem }) {
  const url = openableUrl(item.url);
  if (url === null) return <ChatFileCard name={item.name} url={item.url} />;
  if (item.kind === "image") return <ZoomableImage key={url} url={url} name={item.name} />;
  if (item.kind === "video") {
    return (
      <MediaPlayer key={url} className="aspect-video w-full max-w-4xl">
        <MediaPlayerVideo src={url} />
        <MediaPlayerControls className="absolute inset-x-0 bottom-0">
          <MediaPlayerPlay />
          <MediaPlayerSeek />
          <MediaPlayerVolume />
          <MediaPlayerFullscreen />
        </MediaPlayerControls>
      </MediaPlayer>
    );
  }
  return <DocumentView key={url} item={item} url={url} />;
}

export function ChatImageViewer({ items, index, onIndexChange, onClose }: ChatImageViewerProps) {
  const { t } = useTranslation();
  const item = index === null ? undefined : items[index];
  const open = item !== undefined && index !== null;
  const hasPrevious = open && index > 0;
  const hasNext = open && index < items.length - 1;
  const address = item ? openableUrl(item.url) : null;

  // Listened to on the window: a control that becomes disabled drops the focus out of the dialog.
  useEffect(() => {
    if (index === null || !open) return;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.target instanceof HTMLElement && event.target.closest("[role='slider'], input, textarea")) return;
      const next = event.key === "ArrowLeft" ? index - 1 : event.key === "ArrowRight" ? index + 1 : null;
      if (next === null || next < 0 || next >= items.length) return;
      event.preventDefault();
      onIndexChange(next);
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [open, index, items.length, onIndexChange]);

  const iconButton = "text-white hover:bg-white/10 hover:text-white";
  return (
    <Dialog open={open} onOpenChange={(next) => !next && onClose()}>
      <DialogPortal>
        <DialogOverlay className="bg-black/90" />
        <DialogPrimitive.Content data-chat-viewer className="fixed inset-0 z-50 flex flex-col text-white outline-none">
          {open && (
            <>
              <header className="flex items-center gap-2 px-4 py-2">
                <DialogTitle className="min-w-0 flex-1 truncate text-sm font-medium">{item.name}</DialogTitle>
                <DialogDescription className="sr-only">
                  {index + 1} / {items.length}
                </DialogDescription>
                {address !== null && (
                  <Button type="button" variant="ghost" size="icon-sm" className={iconButton} aria-label={`${t("chat_page.messages.actions.download", "Baixar")} ${item.name}`} onClick={() => void downloadWithToast(address, item.name)}>
                    <Download aria-hidden />
                  </Button>
                )}
                <Button type="button" variant="ghost" size="icon-sm" className={iconButton} aria-label={t("chat_page.image_viewer.close", "Fechar")} onClick={onClose}>
                  <X aria-hidden />
                </Button>
              </header>
              <div className="relative flex min-h-0 flex-1 items-center justify-center px-14 pb-4">
                <ItemView item={item} />
                {hasPrevious && (
                  <Button type="button" variant="ghost" size="icon-lg" className={`absolute top-1/2 left-2 -translate-y-1/2 ${iconButton}`} aria-label={t("chat_page.image_viewer.previous", "Anterior")} onClick={() => onIndexChange(index - 1)}>
                    <ChevronLeft aria-hidden />
                  </Button>
                )}
                {hasNext && (
                  <Button type="button" variant="ghost" size="icon-lg" className={`absolute top-1/2 right-2 -translate-y-1/2 ${iconButton}`} aria-label={t("chat_page.image_viewer.next", "Próxima")} onClick={() => onIndexChange(index + 1)}>
                    <ChevronRight aria-hidden />
                  </Button>
                )}
              </div>
            </>
          )}
        </DialogPrimitive.Content>
      </DialogPortal>
    </Dialog>
  );
}
