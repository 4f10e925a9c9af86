import { NodeViewWrapper, type ReactNodeViewProps } from "@tiptap/react";
import { Link2, X } from "lucide-react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { removeLinkPreview } from "./linkPreviewRemoval";

function hostOf(url: string): string {
  try {
    return new URL(url).host;
  } catch {
    return url;
  }
}

/** A link's preview: its address and host; nothing is fetched for it. */
export function LinkPreviewView({ node, editor }: ReactNodeViewProps) {
  const { t } = useTranslation();
  const url = String(node.attrs.url);
  return (
    <NodeViewWrapper data-link-preview={url} contentEditable={false} className="my-1 flex items-center gap-3 rounded-md border bg-muted/40 px-3 py-2 text-sm">
      <Link2 className="size-4 shrink-0 text-muted-foreground" aria-hidden />
      <div className="min-w-0 flex-1">
        <div className="truncate font-medium">{hostOf(url)}</div>
        <div className="truncate text-xs text-muted-foreground">{url}</div>
      </div>
      {editor.isEditable && (
        <button type="button" className="rounded p-1 text-muted-foreground hover:bg-muted" aria-label={t("notes_link_preview_remove")} onClick={() => removeLinkPreview(editor, url)}>
          <X className="size-4" aria-hidden />
        </button>
      )}
    </NodeViewWrapper>
  );
}
