// Pieces both registration forms share: the e-mail input an invitation may lock, the terms
// check box with its link, and the page's frame.

import { useState, type ComponentProps, type ReactNode } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { settings } from "../../core/settings";
import { AuthLayout } from "../AuthLayout";
import { FieldMessage, invalidProps, messageId } from "../formFields";
import { Checkbox } from "../../kit/ui/checkbox";
import { Field, FieldLabel } from "../../kit/ui/field";
import { Input } from "../../kit/ui/input";
import { Tooltip, TooltipContent, TooltipTrigger } from "../../kit/ui/tooltip";

type EmailInputProps = ComponentProps<typeof Input> & { locked: boolean };

/** The e-mail input; an invitation's address is read-only, with the tooltip saying why. */
export function EmailInput({ locked, ...props }: EmailInputProps) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  // The tooltip is always there, closed while the field is free, so the input is never remounted.
  return (
    <Tooltip open={locked && open} onOpenChange={setOpen}>
      <TooltipTrigger asChild>
        <Input type="email" autoComplete="email" readOnly={locked} {...props} />
      </TooltipTrigger>
      <TooltipContent>{t("email_from_invite_locked", "E-mail definido pelo convite e não pode ser alterado.")}</TooltipContent>
    </Tooltip>
  );
}

interface TermsFieldProps {
  id: string;
  checked: boolean;
  onChange: (checked: boolean) => void;
  message: string | undefined;
}

export function TermsField({ id, checked, onChange, message }: TermsFieldProps) {
  const { t } = useTranslation();
  return (
    <Field>
      <div className="flex items-center gap-2">
        <Checkbox id={id} checked={checked} onCheckedChange={(state) => onChange(state === true)} {...invalidProps(messageId(id), message)} />
        <FieldLabel htmlFor={id} className="font-normal">
          <a href={settings.terms_url} target="_blank" rel="noopener noreferrer" className="text-primary underline-offset-4 hover:underline">
            {t("accept_terms", "Aceito os termos e condições")}
          </a>
        </FieldLabel>
      </div>
      <FieldMessage id={messageId(id)} message={message} />
    </Field>
  );
}

function SignUpHero() {
  const { t } = useTranslation();
  return (
    <div className="flex flex-col gap-6">
      <p className="text-sm font-medium tracking-wide text-white/80 uppercase">
        {t("register_cta_no_credit_card", "Não precisa de cartão de crédito")}
      </p>
      <h2 className="font-display text-5xl leading-tight font-semibold">
        {t("hero_register_part1", "Organize seu trabalho")}
        <br />
        {t("hero_register_part2", "do seu jeito.")}
      </h2>
    </div>
  );
}

/** The account pages' frame with the registration's hero and heading. */
export function SignUpFrame({ children }: { children: ReactNode }) {
  const { t } = useTranslation();
  return (
    <AuthLayout hero={<SignUpHero />}>
      <div className="flex flex-col gap-2">
        <h1 className="font-display text-3xl font-semibold">{t("create_free_account", "Criar conta grátis")}</h1>
        <p className="text-sm text-muted-foreground">{t("hero_register_tagline", "Crie sua conta grátis em minutos.")}</p>
      </div>
      {children}
    </AuthLayout>
  );
}
