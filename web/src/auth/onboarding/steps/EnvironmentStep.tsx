// "environment": the first environment with its stages. Only an edit of the stage list
// puts it into the answers, so an untouched list is sent empty.

import { GripVertical, Plus, Trash2 } from "lucide-react";
import { useAnimate } from "motion/react";
import { useRef, useState } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { colourPalette } from "../../../kit/colour/palette";
import { Sortable, SortableContent, SortableItem, SortableItemHandle } from "../../../kit/sortable/Sortable";
import { toast } from "../../../kit/toast";
import { Button } from "../../../kit/ui/button";
import { Field, FieldLabel } from "../../../kit/ui/field";
import { Input } from "../../../kit/ui/input";
import type { EnvironmentStageAnswer } from "../onboardingAnswers";
import { useOnboardingContext } from "../onboardingContext";
import { useOnboardingNav } from "../onboardingNav";
import { useUpdateOnboardingEnvironment } from "../onboardingQueries";
import { environmentBody } from "./environmentBody";
import { PaletteEmojiPopover } from "./PaletteEmojiPopover";
import { StepActions, StepPage } from "./StepActions";

interface Stage extends EnvironmentStageAnswer {
  id: number;
}

const STARTING_STAGES = [
  { key: "onboarding.environment.pipeline_pending", name: "Pendente", color: "azul" },
  { key: "onboarding.environment.pipeline_in_progress", name: "Em progresso", color: "lima" },
  { key: "onboarding.environment.pipeline_done", name: "Concluído", color: "coral" },
] as const;

const SHAKE = { x: [0, -8, 8, -6, 6, -3, 0] };

const randomPaletteColour = () => colourPalette[Math.floor(Math.random() * colourPalette.length)]?.name ?? "azul";

export function EnvironmentStep() {
  const { t } = useTranslation();
  const answers = useOnboardingContext();
  const environment = answers.firstEnvironment;
  const { goNext } = useOnboardingNav();
  const update = useUpdateOnboardingEnvironment();
  const nameRef = useRef<HTMLInputElement>(null);
  const [stages, setStages] = useState<Stage[]>(() =>
    (environment.pipelines.length > 0 ? environment.pipelines : STARTING_STAGES.map(({ key, name, color }) => ({ name: t(key, name), color, emoji: "" }))).map(
      (stage, index) => ({ ...stage, id: index + 1 }),
    ),
  );
  const addStage = () => edit([...stages, { name: "", color: randomPaletteColour(), emoji: "", id: Math.max(0, ...stages.map((stage) => stage.id)) + 1 }]);
  const [nameMissing, setNameMissing] = useState(false);
  const [shakeScope, animate] = useAnimate<HTMLDivElement>();

  const edit = (next: Stage[]) => {
    setStages(next);
    answers.setFirstEnvironmentPipelines(next.map(({ name, color, emoji }) => ({ name, color, emoji })));
  };
  const editStage = (id: number, fields: Partial<EnvironmentStageAnswer>) => edit(stages.map((stage) => (stage.id === id ? { ...stage, ...fields } : stage)));

  const onContinue = () => {
    if (environment.name.trim() === "") {
      setNameMissing(true);
      void animate(shakeScope.current, SHAKE, { duration: 0.4 });
      nameRef.current?.focus();
      return;
    }
    void goNext(async () => {
      try {
        await update.mutateAsync(environmentBody(environment));
      } catch (error) {
        toast.error(t("something_went_wrong", "Algo deu errado. Tente novamente mais tarde."));
        throw error;
      }
    });
  };

  return (
    <StepPage
      title={t("onboarding.environment.title", "Crie seu primeiro ambiente")}
      description={t("onboarding.environment.description", "Um ambiente reúne as tarefas de um projeto ou área. Defina as etapas do seu fluxo.")}
    >
      <div className="flex items-end gap-3">
        <PaletteEmojiPopover
          label={t("onboarding.environment.icon_optional", "Ícone (opcional)")}
          name={environment.name}
          colour={environment.color}
          emoji={environment.emoji}
          onColour={answers.setFirstEnvironmentColor}
          onEmoji={answers.setFirstEnvironmentEmoji}
        />
        <Field className="flex-1">
          <FieldLabel htmlFor="onboarding-environment-name">{t("environment_name", "Nome do ambiente")}</FieldLabel>
          <div ref={shakeScope}>
            <Input
              ref={nameRef}
              id="onboarding-environment-name"
              aria-invalid={nameMissing || undefined}
              placeholder={t("onboarding.environment.name_placeholder", "Ex.: Marketing")}
              value={environment.name}
              onChange={(event) => {
                setNameMissing(false);
                answers.setFirstEnvironmentName(event.target.value);
              }}
            />
          </div>
        </Field>
      </div>
      {nameMissing && (
        <p role="alert" className="-mt-4 text-sm text-destructive">
          {t("onboarding.environment.name_required", "Digite o nome do seu ambiente de trabalho para continuar.")}
        </p>
      )}
      <div className="flex flex-col gap-2">
        <div className="flex items-center justify-between">
          <p className="text-sm font-medium">{t("onboarding.environment.stages", "Etapas")}</p>
          <Button type="button" variant="ghost" size="icon" aria-label="+" onClick={addStage}>
            <Plus aria-hidden />
          </Button>
        </div>
        <Sortable value={stages} onValueChange={edit} getItemValue={(stage) => stage.id}>
          <SortableContent className="gap-2">
            {stages.map((stage, index) => (
              <SortableItem key={stage.id} value={stage.id} className="flex items-center gap-2 rounded-lg border bg-background px-2 py-1.5">
                <SortableItemHandle aria-label={`${t("onboarding.environment.stages", "Etapas")} ${index + 1}`} className="text-muted-foreground">
                  <GripVertical aria-hidden className="size-4" />
                </SortableItemHandle>
                <PaletteEmojiPopover
                  size="sm"
                  label={t("onboarding.environment.color", "Cor")}
                  name={stage.name}
                  colour={stage.color}
                  emoji={stage.emoji}
                  onColour={(color) => editStage(stage.id, { color })}
                  onEmoji={(emoji) => editStage(stage.id, { emoji })}
                />
                <Input
                  aria-label={t("onboarding.environment.stage_name_placeholder", "Nome da etapa")}
                  placeholder={t("onboarding.environment.stage_name_placeholder", "Nome da etapa")}
                  value={stage.name}
                  onChange={(event) => editStage(stage.id, { name: event.target.value })}
                  className="h-8 flex-1 border-0 shadow-none"
                />
                <Button
                  type="button"
                  variant="ghost"
                  size="icon"
                  aria-label={`${t("onboarding.environment.remove", "Remover")} ${stage.name}`}
                  onClick={() => edit(stages.filter((other) => other.id !== stage.id))}
                >
                  <Trash2 aria-hidden />
                </Button>
              </SortableItem>
            ))}
          </SortableContent>
        </Sortable>
      </div>
      <StepActions onContinue={onContinue} />
    </StepPage>
  );
}
