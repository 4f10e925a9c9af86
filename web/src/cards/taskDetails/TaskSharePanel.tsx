// The share panel of the task details: the card's link with its copy button and the
// chats and people it can be sent to.

import { Share2 } from "lucide-react";
import { useEffect, useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { toast } from "../../kit/toast";
import { ShareToChatDialog } from "../../chat/ShareToChatDialog";
import { Button } from "../../kit/ui/button";
import { Popover, PopoverContent, PopoverTrigger } from "../../kit/ui/popover";

const COPIED_MS = 2_000;

export interface TaskShare {
  link: string;
  environmentId?: number;
  isPrivate: boolean;
  cardId?: number;
}

/** Copies the link; answers whether it was copied (the shell's scheme may refuse the clipboard). */
export async function copyLink(link: string): Promise<boolean> {
  try {
    await navigator.clipboard.writeText(link);
    return true;
  } catch {
    return false;
  }
}

export function TaskSharePanel({ share }: { share: TaskShare }) {
  const { t } = useTranslation();
  const [copied, setCopied] = useState(false);

  useEffect(() => {
    if (!copied) return;
    const timer = window.setTimeout(() => setCopied(false), COPIED_MS);
    return () => window.clearTimeout(timer);
  }, [copied]);

  const copy = async () => {
    if (await copyLink(share.link)) {
      toast.success(t("link_copied_successfully", "Link copiado com sucesso!"));
      setCopied(true);
    } else {
      toast.error(t("error_copying", "Erro ao copiar."));
    }
  };

  const [open, setOpen] = useState(false);
  return (
    <Popover open={open} onOpenChange={setOpen}>
      <PopoverTrigger asChild>
        <Button variant="ghost" size="icon" aria-label={t("share_text", "Compartilhar")}>
          <Share2 className="size-4" aria-hidden />
        </Button>
      </PopoverTrigger>
      <PopoverContent align="end" className="w-96" data-slot="task-share-panel">
        <ShareToChatDialog
          taskUrl={share.link}
          environmentId={share.environmentId}
          isPrivate={share.isPrivate}
          entityType="task"
          cardId={share.cardId}
          onCopy={() => void copy()}
          copied={copied}
          onSent={() => setOpen(false)}
        />
      </PopoverContent>
    </Popover>
  );
}
