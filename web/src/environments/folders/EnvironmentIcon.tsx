// An environment's icon: its picture, its emoji, or a colour dot (the letter colour of
// its name's first character when it has neither). Interactive, it opens the
// colour-or-emoji picker and queues the change; a failure puts the old icon back.

import { useQueryClient } from "@tanstack/react-query";
import { useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import type { Environment } from "../../core/currentEnvironment/environment";
import { queryKeys } from "../../core/query/queryKeys";
import { cn } from "../../kit/cn";
import { letterColour } from "../../kit/colour/palette";
import { ColorEmojiPicker } from "../../kit/emoji/ColorEmojiPicker";
import { toast } from "../../kit/toast";
import { setEnvironmentColorIconViaQueue } from "../settings/environmentSettingsOps";
import { isPicturePhoto } from "../records/boardRecords";

export type EnvironmentIconSize = "default" | "xs" | "3" | "9px" | "10px" | "12px" | "13px";

const SIZES: Readonly<Record<EnvironmentIconSize, string>> = {
  default: "size-4 text-sm",
  xs: "size-3.5 text-xs",
  "3": "size-3 text-[10px]",
  "9px": "size-[9px] text-[8px]",
  "10px": "size-[10px] text-[9px]",
  "12px": "size-[12px] text-[10px]",
  "13px": "size-[13px] text-[11px]",
};

interface Icon {
  photo: string;
  color: string;
}

function IconFace({ icon, name, size }: { icon: Icon; name: string; size: EnvironmentIconSize }) {
  const box = cn("inline-flex shrink-0 items-center justify-center", SIZES[size]);
  if (isPicturePhoto(icon.photo)) return <img src={icon.photo} alt="" className={cn(box, "rounded object-cover")} />;
  if (icon.photo) return <span className={box}>{icon.photo}</span>;
  const colour = icon.color || letterColour(name.charAt(0));
  return <span className={cn(box, "rounded-full")} data-testid="environment-colour" style={{ backgroundColor: colour }} />;
}

interface EnvironmentIconProps {
  environment: Pick<Environment, "id" | "name" | "photo" | "color">;
  size?: EnvironmentIconSize;
  interactive?: boolean;
}

export function EnvironmentIcon({ environment, size = "default", interactive = false }: EnvironmentIconProps) {
  const { t } = useTranslation();
  const queryClient = useQueryClient();
  const [icon, setIcon] = useState<Icon>({ photo: environment.photo ?? "", color: environment.color ?? "" });
  const face = <IconFace icon={icon} name={environment.name} size={size} />;
  if (!interactive) return face;

  const change = async (next: Icon, success: string) => {
    const previous = icon;
    setIcon(next);
    try {
      await setEnvironmentColorIconViaQueue(environment.id, next.color || null, next.photo || null);
      toast.success(success);
      void queryClient.invalidateQueries({ queryKey: queryKeys.folders() });
    } catch {
      setIcon(previous);
      toast.error(t("something_went_wrong", "Algo deu errado. Tente novamente mais tarde."));
    }
  };

  return (
    <ColorEmojiPicker
      color={icon.color}
      emoji={icon.photo}
      onColorChange={(color) => void change({ color, photo: "" }, t("environment_color_updated_successfully", "Cor do ambiente atualizado com sucesso!"))}
      onEmojiChange={(emoji) => void change({ color: "", photo: emoji.native }, t("environment_icon_updated_successfully", "Icone do ambiente atualizado com sucesso!"))}
    >
      <button type="button" aria-label={environment.name} className="inline-flex">
        {face}
      </button>
    </ColorEmojiPicker>
  );
}
