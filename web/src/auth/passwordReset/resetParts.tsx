// The password reset pages' brand panel text and heading.

import { useTranslation } from "../../kit/hooks/useTranslation";

export function ResetHero({ kind }: { kind: "forgot" | "reset" }) {
  const { t } = useTranslation();
  const texts =
    kind === "forgot"
      ? [t("hero_forgot_part1", "Esqueceu a senha?"), t("hero_forgot_part2", "A gente te ajuda.")]
      : [t("hero_reset_part1", "Crie uma nova senha"), t("hero_reset_part2", "e volte ao trabalho.")];
  return (
    <h2 className="font-display text-5xl leading-tight font-semibold">
      {texts[0]}
      <br />
      {texts[1]}
    </h2>
  );
}

export function ResetHeading({ title, subtitle }: { title: string; subtitle: string }) {
  return (
    <div className="flex flex-col gap-2">
      <h1 className="font-display text-3xl font-semibold">{title}</h1>
      <p className="text-sm text-muted-foreground">{subtitle}</p>
    </div>
  );
}
