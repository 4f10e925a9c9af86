// "enterprise": the workspace's name and picture, saved on continue. A failed save still
// moves on, with a word, so nothing is lost silently.

import { ImagePlus } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { pickFiles } from "../../../core/downloads";
import { useEnterpriseContext } from "../../../core/enterprise/enterpriseContext";
import { toast } from "../../../kit/toast";
import { Button } from "../../../kit/ui/button";
import { Field, FieldLabel } from "../../../kit/ui/field";
import { Input } from "../../../kit/ui/input";
import { useOnboardingContext } from "../onboardingContext";
import { useOnboardingNav } from "../onboardingNav";
import { useUpdateOnboardingEnterprise } from "../onboardingQueries";
import { StepActions, StepPage } from "./StepActions";

const IMAGE_TYPES = "image/png,image/jpeg,image/gif";

const WORDING = {
  individual: {
    title: ["onboarding.enterprise.title_individual", "Crie seu espaço de trabalho"],
    description: ["onboarding.enterprise.description_individual", "Dê um nome e uma cara para seu espaço de trabalho."],
    name: ["onboarding.enterprise.workspace_name_label", "Nome do espaço de trabalho"],
    placeholder: ["onboarding.enterprise.workspace_name_placeholder", "Ex.: Meus projetos"],
    picture: ["onboarding.enterprise.avatar_photo", "Foto"],
  },
  business: {
    title: ["onboarding.enterprise.title_business", "Crie sua empresa"],
    description: ["onboarding.enterprise.description_business", "Dê um nome e uma cara para sua empresa no Oxel."],
    name: ["onboarding.enterprise.company_name_label", "Nome da empresa"],
    placeholder: ["onboarding.enterprise.company_name_placeholder", "Ex.: Minha Empresa Ltda."],
    picture: ["onboarding.enterprise.avatar_logo", "Logo"],
  },
} as const;

/** An object address for the chosen file, revoked when the file changes and on unmount. */
function useObjectUrl(file: File | null): string | null {
  const [url, setUrl] = useState<string | null>(null);
  useEffect(() => {
    if (!file) {
      // eslint-disable-next-line react-hooks/set-state-in-effect
      setUrl(null);
      return;
    }
    // The address lives exactly as long as this effect.
    const created = URL.createObjectURL(file);
    setUrl(created);
    return () => URL.revokeObjectURL(created);
  }, [file]);
  return url;
}

export function EnterpriseStep() {
  const { t } = useTranslation();
  const answers = useOnboardingContext();
  const { goNext } = useOnboardingNav();
  const { applyEnterpriseState } = useEnterpriseContext();
  const update = useUpdateOnboardingEnterprise();
  const inputRef = useRef<HTMLInputElement>(null);
  const wording = WORDING[answers.usageType === "individual" ? "individual" : "business"];
  const say = ([key, fallback]: readonly [string, string]) => t(key, fallback);

  const objectUrl = useObjectUrl(answers.avatarFile);
  const { setEnterpriseAvatarPreview } = answers;
  useEffect(() => {
    if (objectUrl) setEnterpriseAvatarPreview(objectUrl);
  }, [objectUrl, setEnterpriseAvatarPreview]);
  // A stored object address died with the page that made it.
  const storedPreview = answers.enterprise.avatarPreview?.startsWith("blob:") ? null : answers.enterprise.avatarPreview;
  const preview = objectUrl ?? storedPreview;

  const picker = () => pickFiles(IMAGE_TYPES, ([file]) => file && answers.setEnterpriseAvatarFile(file), { inputRef });
  const name = answers.enterprise.name.trim();

  const save = async () => {
    try {
      const answer = await update.mutateAsync({ name, photo: answers.avatarFile });
      if (answer.enterprise?.uuid) {
        answers.setEnterpriseUuid(answer.enterprise.uuid);
        applyEnterpriseState(answer.enterprise);
      }
      if (answer.auto_accepted_connection) answers.setPendingConnection(answer.auto_accepted_connection);
    } catch {
      toast.error(t("something_went_wrong", "Algo deu errado. Tente novamente mais tarde."));
    }
  };

  return (
    <StepPage title={say(wording.title)} description={say(wording.description)}>
      <div className="flex items-center gap-4">
        <div className="flex size-20 items-center justify-center overflow-hidden rounded-2xl border bg-muted">
          {preview ? <img src={preview} alt={say(wording.picture)} className="size-full object-cover" /> : <ImagePlus aria-hidden className="size-6 text-muted-foreground" />}
        </div>
        <div className="flex flex-col items-start gap-1">
          <span className="text-sm font-medium">{say(wording.picture)}</span>
          <Button type="button" variant="outline" size="sm" onClick={() => picker().trigger()}>
            {preview ? t("onboarding.enterprise.change_avatar", "Trocar imagem") : t("onboarding.enterprise.add_avatar", "Adicionar imagem")}
          </Button>
          <span className="text-xs text-muted-foreground">{t("onboarding.enterprise.avatar_hint", "PNG, JPG ou GIF · máx. 2MB")}</span>
          <input ref={inputRef} type="file" accept={IMAGE_TYPES} hidden data-testid="enterprise-avatar-input" onChange={(event) => picker().onInputChange(event)} />
        </div>
      </div>
      <Field>
        <FieldLabel htmlFor="onboarding-enterprise-name">{say(wording.name)}</FieldLabel>
        <Input
          id="onboarding-enterprise-name"
          value={answers.enterprise.name}
          placeholder={say(wording.placeholder)}
          onChange={(event) => answers.setEnterpriseName(event.target.value)}
        />
      </Field>
      <StepActions continueDisabled={name === ""} onContinue={() => void goNext(save)} />
    </StepPage>
  );
}
