// The file card of the chat's media renderer: a non-media attachment with its type
// colour, name, size and a download action. A file whose address is not http or https
// shows as unavailable and offers nothing to download.

import { Download, FileText } from "lucide-react";
import { useTranslation } from "../kit/hooks/useTranslation";
import { downloadWithToast } from "../core/downloads";
import { cn } from "../kit/cn";
import { Button } from "../kit/ui/button";
import { formatFileSize, getFileColor, getFileExtension, openableUrl } from "./files";

export interface ChatFileCardProps {
  name: string;
  size?: number | null;
  url: string;
  mime?: string | null;
  /** Replaces the download of the file's address. */
  onDownload?: () => void;
  className?: string;
}

export function ChatFileCard({ name, size, url, mime, onDownload, className }: ChatFileCardProps) {
  const { t } = useTranslation();
  const address = openableUrl(url);
  const extension = getFileExtension(name);
  const download = () => {
    if (onDownload) onDownload();
    else if (address) void downloadWithToast(address, name);
  };
  return (
    <div data-file-card data-unavailable={address === null || undefined} className={cn("flex max-w-sm items-center gap-3 rounded-lg border bg-card px-3 py-2", className)}>
      <span className="flex size-9 shrink-0 items-center justify-center rounded-md text-white" style={{ backgroundColor: getFileColor(extension) }}>
        <FileText className="size-4" aria-hidden />
      </span>
      <span className="flex min-w-0 flex-1 flex-col">
        <span className="truncate text-sm font-medium" title={name}>
          {name || t("chat_page.media.unknown_file", "Arquivo desconhecido")}
        </span>
        <span className="truncate text-xs text-muted-foreground">
          {address === null
            ? t("exports_page_no_download_link", "Link de download indisponível")
            : [extension.toUpperCase() || mime, typeof size === "number" ? formatFileSize(size) : null].filter(Boolean).join(" · ")}
        </span>
      </span>
      {address !== null && (
        <Button type="button" variant="ghost" size="icon-sm" aria-label={`${t("chat_page.messages.actions.download", "Baixar")} ${name}`} onClick={download}>
          <Download aria-hidden />
        </Button>
      )}
    </div>
  );
}
