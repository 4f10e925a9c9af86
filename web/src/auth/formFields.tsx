// Form pieces of the account pages: labelled fields with their messages under them, and the
// form's general message with its submit button.

import type { ComponentProps, ReactNode } from "react";
import { useTranslation } from "../kit/hooks/useTranslation";
import { Button } from "../kit/ui/button";
import { Field, FieldLabel } from "../kit/ui/field";
import { Input } from "../kit/ui/input";
import { Spinner } from "../kit/ui/spinner";

export function FieldMessage({ id, message }: { id: string; message: string | undefined }) {
  if (!message) return null;
  return (
    <p id={id} className="text-sm text-destructive">
      {message}
    </p>
  );
}

/** The ARIA attributes of a field whose message has the id `messageId`. */
export function invalidProps(messageId: string, message: string | undefined) {
  return message ? { "aria-invalid": true, "aria-describedby": messageId } : {};
}

/** The id of the message under the field `id`. */
export const messageId = (id: string) => `${id}-error`;

/** A label, the field's input (`children`) and its message. */
export function FormField({ id, label, message, children }: { id: string; label: string; message?: string; children: ReactNode }) {
  return (
    <Field>
      <FieldLabel htmlFor={id}>{label}</FieldLabel>
      {children}
      <FieldMessage id={messageId(id)} message={message} />
    </Field>
  );
}

type TextFieldProps = ComponentProps<typeof Input> & { id: string; label: string; message?: string };

export function TextField({ id, label, message, ...input }: TextFieldProps) {
  return (
    <FormField id={id} label={label} message={message}>
      <Input id={id} {...invalidProps(messageId(id), message)} {...input} />
    </FormField>
  );
}

interface SubmitRowProps {
  problem: string | null;
  busy: boolean;
  label: string;
  /** Shown while busy; "Carregando..." unless given. */
  busyLabel?: string;
}

/** The form's general message, and its submit button, disabled while the form is sent. */
export function SubmitRow({ problem, busy, label, busyLabel }: SubmitRowProps) {
  const { t } = useTranslation();
  return (
    <>
      {problem && (
        <p role="alert" className="text-sm text-destructive">
          {problem}
        </p>
      )}
      <Button type="submit" size="lg" disabled={busy}>
        {busy && <Spinner aria-hidden />}
        {busy ? (busyLabel ?? t("load_ing", "Carregando...")) : label}
      </Button>
    </>
  );
}
